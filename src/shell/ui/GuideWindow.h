#pragma once

#include <QDialog>

class QTextBrowser;

// The variables guide shown by the program itself, for desktops that have
// no program for the RTF guide. It stays open beside the main window.
class GuideWindow : public QDialog {
    Q_OBJECT
public:
    GuideWindow(const QString& guideFile, QWidget* parent = nullptr);

    QTextBrowser* browser() const { return txtGuide_; }

private:
    QTextBrowser* txtGuide_ = nullptr;
};
