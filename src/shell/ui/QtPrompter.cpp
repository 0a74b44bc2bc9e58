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

QWidget* QtPrompter::parentWindow() const {
    return parent_ ? parent_.data() : QApplication::activeWindow();
}

PromptAnswer QtPrompter::message(const QString& text, PromptIcon icon, PromptButtons buttons,
                                 const QString& caption) {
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
    switch (box.exec()) {
    case QMessageBox::Ok:
        return PromptAnswer::Ok;
    case QMessageBox::Yes:
        return PromptAnswer::Yes;
    case QMessageBox::No:
        return PromptAnswer::No;
    default:
        return PromptAnswer::Cancel;
    }
}

namespace {
void configureFileDialog(QFileDialog& dialog, const FileDialogRequest& request) {
    dialog.setWindowTitle(request.title);
    if (!request.folder.isEmpty())
        dialog.setDirectory(request.folder);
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
    QFileDialog dialog(parentWindow());
    configureFileDialog(dialog, request);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(request.multiple ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.selectedFiles();
}

QString QtPrompter::saveFile(const FileDialogRequest& request) {
    QFileDialog dialog(parentWindow());
    configureFileDialog(dialog, request);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(request.defaultSuffix);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

QString QtPrompter::folder(const QString& title, const QString& startFolder) {
    return QFileDialog::getExistingDirectory(parentWindow(), title, startFolder);
}

std::optional<QString> QtPrompter::input(const InputRequest& request) {
    TfrmUserInput dialog(request, *this, parentWindow());
    // Escape counts as Cancel, so a caller never gets unchecked text.
    if (dialog.exec() != QDialog::Accepted || dialog.Cancelled)
        return std::nullopt;
    return dialog.text();
}

int QtPrompter::choose(const QString& caption, const QList<ChoiceOption>& options) {
    TfrmNewResource dialog(caption, options, parentWindow());
    dialog.exec();
    return dialog.chosen();
}

RecoveryAnswer QtPrompter::recover(const QString& caption, const QString& text,
                                   const QList<RecoveryOffer>& offers) {
    RecoveryDialog dialog(caption, text, offers, parentWindow());
    dialog.exec();
    return dialog.answer();
}

void QtPrompter::showWindow(const QString& caption, const QString& text,
                            const QString& buttonText) {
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
