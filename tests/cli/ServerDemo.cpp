/*
 * Places a copy of the opened demo town inside a server's data directory, with permissions open to
 * all users so that a server running as another user can read and write it, and writes a Zolv.ini
 * that reaches the copy through the server. database() builds that copy's server connection name.
 * Both functions derive their paths from root(), so they agree.
 */
#include "ServerDemo.h"

#include "KilledJobSupport.h"

#include <QDir>
#include <QFile>

namespace {

constexpr QFileDevice::Permissions everyone = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                                              QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther;
// Directories also need execute bits so that the other user can traverse them.
constexpr QFileDevice::Permissions everyoneDir =
    everyone | QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther;

QString root(const QString &serverDataDir, const QString &name)
{
    return serverDataDir + u'/' + name + u'/';
}

} // namespace

QString ServerDemo::place(const QString &serverDataDir, const QString &name, const QString &server)
{
    const QString to = root(serverDataDir, name);
    // Removing a copy left by an earlier run first lets QFile::copy succeed, since it does not
    // overwrite existing files.
    QDir(to).removeRecursively();
    QDir().mkpath(to);
    QFile::setPermissions(to, everyoneDir);
    for (const QString year : {QStringLiteral("ARQ2025"), QStringLiteral("ARQ2026")}) {
        QDir().mkpath(to + year);
        QFile::setPermissions(to + year, everyoneDir);
        // For "ARQ2025" this gives "/ARQ2025/ZOLV2025.FDB". The leading '/' joins it to
        // openedDemo(), and mid(1) drops it because `to` already ends with '/'.
        const QString file = u'/' + year + QStringLiteral("/ZOLV") + year.mid(3) + QStringLiteral(".FDB");
        QFile::copy(KilledJobSupport::openedDemo() + file, to + file.mid(1));
        QFile::setPermissions(to + file.mid(1), everyone);
    }
    const QString ini = to + QStringLiteral("Zolv.ini");
    QFile f(ini);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(QStringLiteral("[ZOLV]\nano=2026\nServidor=%1\nSO_Servidor=LINUX\nCaminho_Base_Dados=%2\nDiretorio_Servidor=%2\n")
                    .arg(server, to)
                    .toUtf8());
    return ini;
}

QString ServerDemo::database(const QString &serverDataDir, const QString &name, const QString &server)
{
    // Given the server "srv", the result is "srv:<dataDir>/<name>/ARQ2026/ZOLV2026.FDB".
    return server + u':' + root(serverDataDir, name) + QStringLiteral("ARQ2026/ZOLV2026.FDB");
}
