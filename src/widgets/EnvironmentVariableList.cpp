/*
 * Keeps a combo box of supported environment variables in step with the settings file, where the
 * list is one string of entries joined by ';'. Loading clears the box and refills it from that
 * string. Adding and deleting change the box first and then write every entry back through
 * storeEnviroVars, so after a successful change the stored string is the box's whole content, in
 * box order.
 */
#include "widgets/EnvironmentVariableList.h"

#include "platform/AppFolders.h"
#include "platform/Environment.h"
#include "platform/Prompter.h"
#include "platform/SettingsKeys.h"
#include "platform/SettingsStore.h"
#include "platform/StringHelpers.h"

#include <QComboBox>

namespace EnvironmentVariableList {

void storeEnviroVars(const QComboBox* box, const AppFolders& folders) {
    QStringList names;
    for (int i = 0; i < box->count(); ++i)
        names << box->itemText(i);
    // A new settings store is opened on each call. The joined string replaces the stored value:
    // entries %A% and %B% are written as "%A%;%B%".
    SettingsStore(folders.settingsFile())
        .setString(SettingsKeys::kMain, SettingsKeys::kEnvironmentVariables, names.join(u';'));
}

void LoadEnviroVars(QComboBox* box, const AppFolders& folders) {
    box->clear();
    const QString stored =
        SettingsStore(folders.settingsFile())
            .getString(SettingsKeys::kMain, SettingsKeys::kEnvironmentVariables, QString());
    // An empty stored value adds no items at all; only a non-empty value is split.
    if (!stored.isEmpty())
        box->addItems(StringHelpers::SplitString(stored, u';', true));
    // Leaves no entry chosen, so DeleteEnviroVar asks for a choice until the user picks one.
    box->setCurrentIndex(-1);
}

void AddEnviroVar(QComboBox* box, const AppFolders& folders, Prompter& prompter,
                  const QString& caption, const QString& groupCaption) {
    InputRequest request;
    request.caption = caption;
    request.pageCaption = QStringLiteral("Environment Variable Support");
    request.groupCaption = groupCaption;
    request.firstLine = QStringLiteral("This lets you add a new existing environment variable to "
                                       "the list of supported variables.");
    request.secondLine = QStringLiteral(
        "If the environment variable that you want to use is not in the list, it will not be "
        "supported. Please type a new variable name: - E.g: %USERPROFILE% - (Note: You can "
        "only add existing Windows env vars):");
    request.twoLines = true;
    const std::optional<QString> typed = prompter.input(request);
    // A cancelled prompt gives no value and becomes an empty string; that and blank input both end
    // the call with nothing changed.
    const QString answer = typed.value_or(QString()).trimmed();
    if (answer.isEmpty())
        return;
    // The percent signs are removed only for the lookup. The entry stored keeps them as typed, so
    // "%HOME%" is looked up as HOME and stored as "%HOME%".
    QString name = answer;
    name.remove(u'%');
    // A variable the environment does not hold is refused with a message and is neither added nor
    // stored.
    if (!Environment::value(name)) {
        prompter.message(answer +
                         QStringLiteral(" does not seem to exist!? While checking for its "
                                        "validity, we received: "
                                        "'ERROR_ENVVAR_NOT_FOUND' so it cannot be added."));
        return;
    }
    // The answer is appended without checking the list, so a variable already there is added a
    // second time.
    box->addItem(answer);
    storeEnviroVars(box, folders);
}

void DeleteEnviroVar(QComboBox* box, const AppFolders& folders, Prompter& prompter) {
    const int index = box->currentIndex();
    if (index < 0) {
        prompter.message(QStringLiteral(
            "Please select an environment variables from the list before trying to delete one :)"));
        return;
    }
    const QString entry = box->itemText(index);
    // Any answer but Yes leaves the box and the stored list as they are.
    if (prompter.message(QStringLiteral("Delete ") + entry + u'?', PromptIcon::Information,
                         PromptButtons::YesNo) != PromptAnswer::Yes)
        return;
    box->removeItem(index);
    storeEnviroVars(box, folders);
}

} // namespace EnvironmentVariableList
