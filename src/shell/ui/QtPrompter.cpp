/*
 * Answers the program's questions with Qt boxes: message boxes, file and folder dialogs, text
 * input, a choice list, a recovery offer and a plain text window. Every method checks cancelling_
 * before it opens a box and again after the box returns. Once CancelEveryBox has run, a pending or
 * later question gets Cancel, an empty result, -1 or nullopt, whatever the user clicked. Boxes sit
 * on parent_ when it is set, otherwise on whichever window is active.
 */
#include "shell/ui/QtPrompter.h"

#include "preferences/ui/NewResource.h"
#include "shell/ui/RecoveryDialog.h"
#include "tools/ui/UserInput.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

// With no parent_ set, or none left, a box centres on the active window; that may be null, which
// leaves the box without a parent.
QWidget* QtPrompter::parentWindow() const {
    return parent_ ? parent_.data() : QApplication::activeWindow();
}

// cancelling_ is set before anything is rejected, so a box whose exec returns because of the
// rejects below already sees it and reads Cancel.
void QtPrompter::CancelEveryBox() {
    cancelling_ = true;
    // Modal ones first, the innermost on top: each one closed ends its own
    // wait, and the answers below read Cancel.
    for (int nested = 0; nested < 64; ++nested) {
        // Each pass closes the topmost modal dialog, so the one beneath it becomes active on the
        // next pass. The loop stops at the first pass with no modal QDialog, or after 64 passes.
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            break;
        dialog->reject();
        // A box without a Cancel button may refuse to be rejected; hidden,
        // it ends its wait all the same.
        if (dialog->isVisible())
            dialog->hide();
    }
    // This second sweep catches dialogs that were shown without being modal and are still visible.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* dialog = qobject_cast<QDialog*>(window); dialog && dialog->isVisible())
            dialog->reject();
    }
}

PromptAnswer QtPrompter::message(const QString& text, PromptIcon icon, PromptButtons buttons,
                                 const QString& caption) {
    if (cancelling_)
        return PromptAnswer::Cancel;
    QMessageBox box(parentWindow());
    box.setWindowTitle(caption);
    box.setText(text);
    switch (icon) {
    case PromptIcon::None:
        box.setIcon(QMessageBox::NoIcon);
        break;
    case PromptIcon::Information:
        box.setIcon(QMessageBox::Information);
        break;
    case PromptIcon::Warning:
        box.setIcon(QMessageBox::Warning);
        break;
    case PromptIcon::Error:
        box.setIcon(QMessageBox::Critical);
        break;
    case PromptIcon::Question:
        box.setIcon(QMessageBox::Question);
        break;
    }
    switch (buttons) {
    case PromptButtons::Ok:
        box.setStandardButtons(QMessageBox::Ok);
        break;
    case PromptButtons::OkCancel:
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        break;
    case PromptButtons::YesNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        break;
    case PromptButtons::YesNoCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        break;
    }
    // exec returns the StandardButton that was clicked. cancelling_ is checked again because
    // CancelEveryBox may be what closed the box.
    const int clicked = box.exec();
    if (cancelling_)
        return PromptAnswer::Cancel;
    switch (clicked) {
    case QMessageBox::Ok:
        return PromptAnswer::Ok;
    case QMessageBox::Yes:
        return PromptAnswer::Yes;
    case QMessageBox::No:
        return PromptAnswer::No;
    // Cancel, Escape and the window's close button all land here.
    default:
        return PromptAnswer::Cancel;
    }
}

namespace {
// An out-of-range filterIndex is ignored, so the dialog keeps its first filter; for example, index
// 2 with two filters selects nothing.
void configureFileDialog(QFileDialog& dialog, const FileDialogRequest& request) {
    dialog.setWindowTitle(request.title);
    if (!request.folder.isEmpty())
        dialog.setDirectory(request.folder);
    // When no filters come back, the dialog keeps its own default filter.
    const QStringList filters = qtFileDialogFilters(request.filter);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        if (request.filterIndex >= 0 && request.filterIndex < filters.size())
            dialog.selectNameFilter(filters[request.filterIndex]);
    }
    if (!request.fileName.isEmpty())
        dialog.selectFile(request.fileName);
}
} // namespace

QStringList QtPrompter::openFiles(const FileDialogRequest& request) {
    if (cancelling_)
        return {};
    QFileDialog dialog(parentWindow());
    configureFileDialog(dialog, request);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // ExistingFiles lets the user pick several files; with either mode, only existing files can be
    // chosen.
    dialog.setFileMode(request.multiple ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    if (dialog.exec() != QDialog::Accepted || cancelling_)
        return {};
    return dialog.selectedFiles();
}

QString QtPrompter::saveFile(const FileDialogRequest& request) {
    if (cancelling_)
        return {};
    QFileDialog dialog(parentWindow());
    configureFileDialog(dialog, request);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(request.defaultSuffix);
    // If the dialog is accepted with no file selected, the caller gets an empty string, just as on
    // Cancel.
    if (dialog.exec() != QDialog::Accepted || cancelling_ || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

QString QtPrompter::folder(const QString& title, const QString& startFolder) {
    if (cancelling_)
        return {};
    // The static dialog returns an empty string when it is dismissed, so an empty result always
    // means no folder.
    const QString chosen = QFileDialog::getExistingDirectory(parentWindow(), title, startFolder);
    return cancelling_ ? QString() : chosen;
}

std::optional<QString> QtPrompter::input(const InputRequest& request) {
    if (cancelling_)
        return std::nullopt;
    TfrmUserInput dialog(request, *this, parentWindow());
    // Escape counts as Cancel, so a caller never gets unchecked text.
    if (dialog.exec() != QDialog::Accepted || dialog.Cancelled || cancelling_)
        return std::nullopt;
    return dialog.text();
}

int QtPrompter::choose(const QString& caption, const QList<ChoiceOption>& options) {
    if (cancelling_)
        return -1;
    // dialog.chosen() is read whether or not the dialog was accepted, so the dialog's own value
    // decides what Cancel returns.
    TfrmNewResource dialog(caption, options, parentWindow());
    dialog.exec();
    return cancelling_ ? -1 : dialog.chosen();
}

RecoveryAnswer QtPrompter::recover(const QString& caption, const QString& text,
                                   const QList<RecoveryOffer>& offers) {
    // Cancelled, the offer keeps every copy for the next start.
    if (cancelling_)
        return {};
    RecoveryDialog dialog(caption, text, offers, parentWindow());
    dialog.exec();
    // A default RecoveryAnswer stands for Cancel.
    return cancelling_ ? RecoveryAnswer{} : dialog.answer();
}

void QtPrompter::showWindow(const QString& caption, const QString& text,
                            const QString& buttonText) {
    if (cancelling_)
        return;
    // The window is only shown: it returns nothing, and its one button and the close button both
    // just end the wait.
    QDialog dialog(parentWindow());
    dialog.setWindowTitle(caption);
    auto* layout = new QVBoxLayout(&dialog);
    auto* view = new QTextBrowser(&dialog);
    view->setOpenExternalLinks(true);
    view->setPlainText(text);
    layout->addWidget(view);
    auto* button = new QPushButton(buttonText, &dialog);
    button->setDefault(true);
    QObject::connect(button, &QPushButton::clicked, &dialog, &QDialog::accept);
    layout->addWidget(button, 0, Qt::AlignRight);
    dialog.resize(520, 380);
    dialog.exec();
}
