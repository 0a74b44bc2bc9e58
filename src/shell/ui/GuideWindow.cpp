/*
 * Builds the guide dialog. It holds a text browser that shows the given local file and hands
 * external links to the desktop, with a Close button below it that closes the dialog.
 */
#include "shell/ui/GuideWindow.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

GuideWindow::GuideWindow(const QString& guideFile, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmGuide"));
    setWindowTitle(QStringLiteral("OrbIDE Variables"));
    auto* layout = new QVBoxLayout(this);
    txtGuide_ = new QTextBrowser(this);
    txtGuide_->setObjectName(QStringLiteral("txtGuide"));
    txtGuide_->setAccessibleName(QStringLiteral("OrbIDE Variables"));
    txtGuide_->setOpenExternalLinks(true);
    // setSource takes a URL, so the plain file path is turned into a file URL first.
    txtGuide_->setSource(QUrl::fromLocalFile(guideFile));
    layout->addWidget(txtGuide_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
    layout->addWidget(buttons);
    resize(760, 640);
}
