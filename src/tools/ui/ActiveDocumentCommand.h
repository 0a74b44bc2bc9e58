#pragma once

#include "documents/ui/DocumentTable.h"
#include "widgets/CommandTable.h"

class Container;

// A command that runs an operation on the active document (none open: nothing
// happens). It changes no file, so it stays usable while a compiler runs.
inline Command ActiveDocumentCommand(DocumentTable& documents, const QString& name,
                                     const QString& caption, void (*operation)(Container&),
                                     const QKeySequence& key = {}) {
    return Command(name, caption, key,
                   [&documents, operation] {
                       if (Container* active = documents.ActiveContainer())
                           operation(*active);
                   })
        .usableWhileBusy();
}
