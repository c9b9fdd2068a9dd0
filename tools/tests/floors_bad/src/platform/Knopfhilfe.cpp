#include <QString>
#include <QtWidgets/QPushButton>
