#pragma once

#include "documents/ui/Container.h"
#include "documents/ui/DocumentTable.h"
#include "documents/ui/OrbEditor.h"
#include "platform/ScriptedPrompter.h"
#include "platform/SettingsStore.h"
#include "shell/OrbApi.h"
#include "shell/ui/MainWindow.h"
#include "support/TestAppFolder.h"

#include <gtest/gtest.h>

#include <QAction>

#include <memory>

// The real main window, offscreen, over a private application folder, with
// the scripted prompter answering its dialogs.
struct MainWindowTest : ::testing::Test {
    TestAppFolder app;
    ScriptedPrompter prompter;
    std::unique_ptr<TOrbAPI> api;
    std::unique_ptr<TfrmMainWindow> window;

    SettingsStore settings() const { return SettingsStore(app.settingsFile()); }

    // Starts the program; unless firstStart, as a program that has run before.
    void start(const QStringList& arguments = {}, bool firstStart = false) {
        if (!firstStart)
            settings().setBool("MAIN", "First Start Done", true);
        api = std::make_unique<TOrbAPI>(app.path(), prompter);
        window = std::make_unique<TfrmMainWindow>(*api, arguments);
        window->show();
    }
    // Ends the run like a user closing the window; true when it closed.
    bool closeWindow() { return window->close(); }
    void TearDown() override { window.reset(); }

    DocumentTable& docs() const { return window->documents(); }
    Container* active() const { return docs().ActiveContainer(); }
    void trigger(const char* name) const {
        QAction* act = window->action(QString::fromLatin1(name));
        ASSERT_NE(act, nullptr) << name;
        act->trigger();
    }
    QString file(const QString& name, const QByteArray& content = "int x;\n") const {
        return app.write("work/" + name, content);
    }
    QStringList tabNames() const {
        QStringList names;
        for (const Container* c : docs().Documents)
            names << c->ShortName;
        return names;
    }
    void type(const QString& text) const { active()->Editor->insert(text); }
};
