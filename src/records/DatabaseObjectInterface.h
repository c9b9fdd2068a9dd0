#pragma once

#include "platform/Xml.h"

namespace merix {

// What an editor window needs of the record it edits, without knowing its
// class: whether it holds unsaved changes, its changed flag, filling it from
// and turning it into XML, and storing it. Records are held by
// std::shared_ptr, so the editor and the record's other holders share one
// object.
class DatabaseObjectInterface {
  public:
    virtual ~DatabaseObjectInterface() = default;

    // The record holds changes that are not stored yet.
    virtual bool Changed() const = 0;
    // The record's own changed flag; records that keep none read false and
    // ignore the assignment.
    virtual bool Geaendert() const = 0;
    virtual void SetGeaendert(bool value) = 0;
    // Fills the record from an element of its own kind.
    virtual void ReadXML(const XmlElement& element) = 0;
    // Stores the record as one unit of work and tells whether it did. A
    // failure has been reported to the user and rolled back, and the record
    // still reports its changes, so the user's input survives.
    virtual bool SaveToDatabase() = 0;
    // The record as a document whose root is named after its class. Records
    // that have no XML form give XmlDocument::Null(), which callers must test
    // for (IsNull), rather than an empty document.
    virtual XmlDocument XML() const = 0;

  protected:
    DatabaseObjectInterface() = default;
    DatabaseObjectInterface(const DatabaseObjectInterface&) = default;
    DatabaseObjectInterface& operator=(const DatabaseObjectInterface&) = default;
};

}  // namespace merix
