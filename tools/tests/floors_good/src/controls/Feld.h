#pragma once

#include <records/Kunde.h>

#include <QWidget>
