#include "compile/ui/ProfilePickers.h"

#include "compile/CommandExpander.h"
#include "compile/CompilerKinds.h"
#include "compile/ProfileStore.h"
#include "compile/ui/Compilers.h"
#include "platform/AppFolders.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMouseEvent>
#include <QStatusBar>
#include <QToolTip>
#include <QTreeWidget>

namespace {

// Position of a node in the tree's flat pre-order walk.
QTreeWidgetItem* nodeAtOverallIndex(QTreeWidget* tree, int index) {
    int position = 0;
    for (QTreeWidgetItemIterator it(tree); *it; ++it, ++position) {
        if (position == index)
            return *it;
    }
    return nullptr;
}

} // namespace

TProfilePickers::TProfilePickers(const AppFolders& folders, Prompter& prompter,
                                 QComboBox* cboProfileNames, QTreeWidget* tvProfileNames,
                                 QWidget* window, QObject* parent)
    : QObject(parent), folders_(folders), prompter_(prompter), cbo_(cboProfileNames),
      tree_(tvProfileNames), window_(window) {
    tree_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    profilesNode_ = new QTreeWidgetItem(tree_, {QStringLiteral("Profiles")});
    profilesNode_->setData(0, Qt::UserRole, kProfilesImage);

    connect(cbo_, &QComboBox::currentIndexChanged, this, [this] {
        if (!settingCombo_)
            cboProfileNamesChange();
    });
    connect(tree_, &QTreeWidget::itemClicked, this, [this] { tvProfileNamesClick(); });
    connect(tree_, &QTreeWidget::itemDoubleClicked, this, [this] {
        tvProfileNamesClick();
        if (openDialog)
            openDialog();
    });
    tree_->installEventFilter(this);
    treeViewport_ = tree_->viewport();
    treeViewport_->installEventFilter(this);
}

int TProfilePickers::imageOfCompilerType(const QString& compilerType) {
    return CompilerKinds::imageOfCompilerType(compilerType);
}

void TProfilePickers::RefreshProfilePickers() {
    settingCombo_ = true;
    qDeleteAll(profilesNode_->takeChildren());
    cbo_->clear();
    const ProfileStore store(folders_.compilersFile());
    const QList<ProfileSummary> profiles = store.profileSummaries();
    for (const ProfileSummary& profile : profiles) {
        const QString& name = profile.name;
        cbo_->addItem(name);
        auto* node = new QTreeWidgetItem(profilesNode_, {name});
        const int image = imageOfCompilerType(profile.compilerType);
        node->setData(0, Qt::UserRole, image);
        if (treeImage && image >= 0)
            node->setIcon(0, treeImage(image));
    }
    if (treeImage)
        profilesNode_->setIcon(0, treeImage(kProfilesImage));
    profilesNode_->setExpanded(true);
    // The caller decides which profile is active afterwards; a combo box
    // that was just filled would otherwise pick the first one itself.
    cbo_->setCurrentIndex(-1);
    settingCombo_ = false;
}

int TProfilePickers::selectedProfile() const {
    return cbo_->currentIndex();
}

QString TProfilePickers::selectedCompilerLocation() const {
    const int profile = selectedProfile();
    return profile < 0 ? QString()
                       : ProfileStore(folders_.compilersFile()).GetProfileCompilerLocation(profile);
}

void TProfilePickers::setSelectedProfile(int id) {
    cbo_->setCurrentIndex(id >= 0 && id < cbo_->count() ? id : -1);
}

int TProfilePickers::ShowCompilersDialog(QString& lastAddDirFolder, QWidget* parent) {
    TfrmCompilers dialog(folders_, prompter_, selectedProfile(),
                         activeDocumentPath ? activeDocumentPath() : QString(), lastAddDirFolder,
                         parent);
    const int before = selectedProfile();
    const int countBefore = ProfileStore(folders_.compilersFile()).GetProfileCount();
    dialog.exec();
    RefreshProfilePickers();
    int chosen = dialog.selectedProfileIndex();
    // No entry is selected after "Create New Profile", whether or not a
    // profile was added: the profile the user compiles with stays active.
    if (chosen < 0)
        chosen = dialog.activeProfileIndex();
    // The first profile a user adds is the one they mean to compile with.
    if (chosen < 0 && before < 0 && cbo_->count() > countBefore)
        chosen = cbo_->count() - 1;
    setSelectedProfile(chosen);
    return selectedProfile();
}

void TProfilePickers::cboProfileNamesChange() {
    if (cbo_->count() == 0)
        return;
    // The "Profiles" node comes first, so profile n is node n + 1.
    if (QTreeWidgetItem* node = nodeAtOverallIndex(tree_, cbo_->currentIndex() + 1))
        tree_->setCurrentItem(node);
}

void TProfilePickers::tvProfileNamesClick() {
    QTreeWidgetItem* node = tree_->currentItem();
    if (node && cbo_->count() > 0) {
        QTreeWidgetItem* parent = node->parent();
        const int position = parent ? parent->indexOfChild(node) : tree_->indexOfTopLevelItem(node);
        // The tree keeps the node the user chose: a click on "Profiles"
        // activates profile 0 but leaves "Profiles" selected.
        settingCombo_ = true;
        cbo_->setCurrentIndex(position);
        settingCombo_ = false;
    }
    showCommandPopup();
}

void TProfilePickers::showCommandPopup() {
    const int id = selectedProfile();
    if (id < 0) {
        // Nothing is active, so there is no command to show.
        tree_->setToolTip(QString());
        hideCommandPopup();
        return;
    }
    const QString command =
        CommandExpander(folders_, prompter_)
            .ExpandProfileCommand(id, activeDocumentPath ? activeDocumentPath() : QString());
    tree_->setToolTip(command);
    popupText_ = QStringLiteral("<B>") + command.toUpper() + QStringLiteral("</B>");
    QPoint at = tree_->mapToGlobal(QPoint(0, tree_->height()));
    if (auto* main = qobject_cast<QMainWindow*>(window_)) {
        if (QStatusBar* bar = main->findChild<QStatusBar*>())
            at = main->mapToGlobal(QPoint(4, bar->geometry().top() + 2));
    }
    QToolTip::showText(at, popupText_, tree_);
}

void TProfilePickers::hideCommandPopup() {
    popupText_.clear();
    QToolTip::hideText();
}

bool TProfilePickers::eventFilter(QObject* watched, QEvent* event) {
    if (watched == tree_ && event->type() == QEvent::KeyPress) {
        // The tree moves its selection first, so the key's new node is the
        // one that becomes active.
        static_cast<QObject*>(tree_)->event(event);
        tvProfileNamesClick();
        return true;
    }
    // The viewport is remembered: events still reach it while the tree is
    // being destroyed, when the tree can no longer be asked for it.
    if (watched == treeViewport_ && event->type() == QEvent::MouseButtonPress) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::RightButton) {
            if (QTreeWidgetItem* node = tree_->itemAt(mouse->position().toPoint())) {
                tree_->setCurrentItem(node);
                tvProfileNamesClick();
            }
        }
    }
    if ((watched == tree_ || watched == treeViewport_) && event->type() == QEvent::Leave)
        hideCommandPopup();
    return QObject::eventFilter(watched, event);
}
