#pragma once

// Drives the editor-options dialog the way a user does, for the tests of the
// container and of the main window: a colour chooser that answers from a
// queue, and the steps run on the dialog once it is up.

#include "documents/ui/EditorOptionsDialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

#include <deque>
#include <functional>
#include <optional>

class ScriptedColourChooser : public ColourChooser {
public:
    struct Asked {
        QColor initial;
        QString title;
    };
    std::optional<QColor> chooseColour(const QColor& initial, const QString& title) override {
        asked.append({initial, title});
        if (answers.empty())
            return std::nullopt;
        const std::optional<QColor> answer = answers.front();
        answers.pop_front();
        return answer;
    }
    std::deque<std::optional<QColor>> answers;
    QList<Asked> asked;
};

namespace editor_options {

template <typename W = QWidget> W* control(TfrmEditorOptions& dialog, const char* name) {
    W* found = dialog.findChild<W*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

inline void click(TfrmEditorOptions& dialog, const char* name) {
    if (auto* button = control<QPushButton>(dialog, name))
        button->click();
}

inline void setChecked(TfrmEditorOptions& dialog, const char* name, bool on) {
    if (auto* box = control<QCheckBox>(dialog, name))
        box->setChecked(on);
}

inline void showPage(TfrmEditorOptions& dialog, const char* caption) {
    QTabWidget* pages = dialog.pgEditorOptions;
    for (int i = 0; i < pages->count(); ++i) {
        if (pages->tabText(i) == QLatin1String(caption)) {
            pages->setCurrentIndex(i);
            return;
        }
    }
    ADD_FAILURE() << "no page " << caption;
}

// Chooses a style in the Highlighter page's list; false when it is not listed.
inline bool selectStyle(TfrmEditorOptions& dialog, int number) {
    auto* list = control<QListWidget>(dialog, "lstStyles");
    for (int row = 0; list && row < list->count(); ++row) {
        if (list->item(row)->data(Qt::UserRole).toInt() == number) {
            list->setCurrentRow(row);
            return true;
        }
    }
    return false;
}

// Answers the next editor-options dialog: runs the steps on it, then presses
// OK or Cancel. `seen` tells whether the dialog came up.
inline void answerNextDialog(std::function<void(TfrmEditorOptions&)> steps, bool ok, bool* seen) {
    *seen = false;
    QTimer::singleShot(0, [steps = std::move(steps), ok, seen] {
        auto* dialog = qobject_cast<TfrmEditorOptions*>(QApplication::activeModalWidget());
        if (dialog == nullptr) {
            ADD_FAILURE() << "the editor options dialog did not come up";
            if (QWidget* modal = QApplication::activeModalWidget())
                modal->close();
            return;
        }
        *seen = true;
        steps(*dialog);
        click(*dialog, ok ? "cmdOK" : "cmdCancel");
        // Whatever happened, the dialog must not stay open.
        if (dialog->isVisible())
            dialog->reject();
    });
}

} // namespace editor_options
