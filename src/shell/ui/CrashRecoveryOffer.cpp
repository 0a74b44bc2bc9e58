/*
 * Shows the user the fail-safe copies left by an unclean exit and carries out the chosen action on
 * the checked ones. CrashRecovery supplies the items, and each becomes a row with its path
 * (followed by "(never saved)" when it was never saved) and the time of the copy. The Prompter
 * returns an action and the chosen row indices. Discard forgets those copies; Restore reopens
 * their text through DocumentTable and forgets only the copies that landed in a tab.
 */
#include "shell/ui/CrashRecoveryOffer.h"

#include "documents/ui/DocumentTable.h"
#include "platform/Prompter.h"
#include "shell/CrashRecovery.h"

namespace {

const QString kRecoveryCaption = QStringLiteral("Recover Unsaved Work");
const QString kRecoveryText = QStringLiteral(
    "OrbIDE did not close normally last time. The fail-safe kept changes to these documents "
    "that their files do not have.\n\nRestore opens the checked ones in tabs, marked "
    "modified; their files stay as they are until you save them. Discard deletes the checked "
    "copies. Close keeps every copy for the next start.");

} // namespace

void OfferCrashRecovery(const QString& failSafeDir, Prompter& prompter, DocumentTable& documents) {
    CrashRecovery recovery(failSafeDir);
    const QList<CrashRecovery::Item> items = recovery.Offered();
    if (items.isEmpty())
        return;
    QList<RecoveryOffer> offers;
    for (const CrashRecovery::Item& item : items) {
        offers << RecoveryOffer{item.entry.savedOnce
                                    ? item.entry.path
                                    : item.entry.path + QStringLiteral(" (never saved)"),
                                item.copiedAt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))};
    }
    const RecoveryAnswer answer = prompter.recover(kRecoveryCaption, kRecoveryText, offers);
    // Stays -1 until a restore succeeds; the last successful restore is brought to the front.
    int restoredTab = -1;
    for (int chosen : answer.chosen) {
        // Indices refer to items, which are in the same order as offers; any index out of range is
        // skipped.
        if (chosen < 0 || chosen >= items.size())
            continue;
        const CrashRecovery::Item& item = items[chosen];
        // An action other than Discard or Restore matches neither branch, so the copy is kept for
        // the next start.
        if (answer.action == RecoveryAnswer::Action::Discard) {
            recovery.Forget(item);
        } else if (answer.action == RecoveryAnswer::Action::Restore) {
            QString error;
            const std::optional<CrashRecovery::Text> text = CrashRecovery::textOf(item, &error);
            // An unreadable copy is reported and kept, and the loop goes on with the other chosen
            // items.
            if (!text) {
                prompter.message(error, PromptIcon::Error);
                continue;
            }
            const int index = documents.RestoreRecoveredText({item.entry.path, item.entry.savedOnce,
                                                              item.entry.languageCode, text->text,
                                                              text->encoding, text->lineBreaks});
            // The copy goes only once its text is in a tab.
            if (index >= 0) {
                recovery.Forget(item);
                restoredTab = index;
            }
        }
    }
    // The last restored tab in front, with its language and preferences.
    if (restoredTab >= 0)
        documents.ActivateDocument(restoredTab, true);
}
