#pragma once

#include <QString>

// The opened scale-1 town (KilledJobSupport::openedDemo) handed, as a copy of
// its own per case, to a Firebird server: the server runs as its own user, so
// the copy's directories and files are open to it.
namespace ServerDemo {

// Copies the town into `serverDataDir`/`name` and writes the Zolv.ini that
// reaches it through `server` (the `Servidor` value). Returns the ini's path.
QString place(const QString &serverDataDir, const QString &name, const QString &server);
// The name Firebird opens for the copy `name`: "server:path".
QString database(const QString &serverDataDir, const QString &name, const QString &server);

} // namespace ServerDemo
