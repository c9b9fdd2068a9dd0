#pragma once

namespace merix::Merixmodul {

// Makes the document list windows known to the "Listen" menu: offers,
// orders, invoices and customers, each made with the preference name of its
// geometry and refreshed by a new load of its list.
void ListenfensterRegistrieren();

}  // namespace merix::Merixmodul
