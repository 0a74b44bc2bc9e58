#pragma once

#include "support/TestAppFolder.h"

#include <QDir>
#include <QString>

// A project "Demo" in its own folder of a private application folder.
struct DemoProject {
    TestAppFolder app;
    QString dir = app.file(QStringLiteral("Demo"));
    QString project = app.file(QStringLiteral("Demo/Demo.OPRJ"));

    DemoProject() { QDir().mkpath(dir); }
    QString path(const QString& relative) const { return dir + u'/' + relative; }
    void writeProject(const QByteArray& bytes) const {
        app.write(QStringLiteral("Demo/Demo.OPRJ"), bytes);
    }
    QByteArray projectBytes() const { return app.read(QStringLiteral("Demo/Demo.OPRJ")); }
};
