#include "platform/ScriptedPrompter.h"
#include "tools/ui/UserInput.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

namespace {

// Types into the dialog as a user would, with no click into the field first.
QString typeAnswer(const InputRequest& request, const QString& keys, ScriptedPrompter& prompter) {
    TfrmUserInput dialog(request, prompter);
    QTimer::singleShot(0, &dialog, [&] {
        QApplication::setActiveWindow(&dialog);
        QWidget* focused = QApplication::focusWidget();
        if (focused)
            QTest::keyClicks(focused, keys);
        QTest::keyClick(focused ? focused : &dialog, Qt::Key_Return);
        // Whatever happened, the dialog must not stay open.
        if (dialog.isVisible())
            dialog.reject();
    });
    dialog.exec();
    return dialog.Cancelled ? QStringLiteral("<cancelled>") : dialog.text();
}

TEST(UserInput, TheFieldTakesTypingAtOnceAndEnterAnswers) {
    ScriptedPrompter prompter;
    InputRequest lineNumber;
    lineNumber.caption = "Go To Line";
    lineNumber.acceptAnyText = false;
    EXPECT_EQ(typeAnswer(lineNumber, "42", prompter), "42");
    EXPECT_TRUE(prompter.messageTexts().isEmpty());

    InputRequest text;
    text.twoLines = true;
    text.acceptAnyText = true;
    text.initialText = "old";
    // The offered text is selected, so typing replaces it.
    EXPECT_EQ(typeAnswer(text, "new", prompter), "new");
}

} // namespace
