#pragma once

#include "documents/ui/DocumentTable.h"
#include "widgets/CommandTable.h"

#include <QAction>

#include <initializer_list>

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

// Toolbar buttons show a short caption and their full name as the hint.
struct ToolbarHint {
    const char* button;
    const char* hint;
};

inline void SetToolbarHints(CommandTable& commands, std::initializer_list<ToolbarHint> hints) {
    for (const ToolbarHint& h : hints)
        commands.action(QString::fromLatin1(h.button))->setToolTip(QString::fromLatin1(h.hint));
}
