/*
 * Copies a prepared database to ARQ<year>/ZOLV<year>.FDB in a temporary directory, writes a
 * Zolv.ini naming the year and that directory, and open() connects to the copy.
 */
#include "InstalledYear.h"

#include <QDir>
#include <QFile>

InstalledYear::InstalledYear(std::unique_ptr<Database> db, int year)
{
    const QString source = db->name();
    // The caller's connection is closed first, so no connection holds the file while it is copied.
    db.reset();
    const QString folder = QStringLiteral("ARQ%1").arg(year);
    QDir(m_dir.path()).mkpath(folder);
    m_file = m_dir.filePath(folder + QStringLiteral("/ZOLV%1.FDB").arg(year));
    QFile::copy(source, m_file);
    QFile ini(iniPath());
    ini.open(QIODevice::WriteOnly);
    ini.write(QStringLiteral("[ZOLV]\nano=%1\nCaminho_Base_Dados=%2/\n").arg(year).arg(m_dir.path()).toUtf8());
}

QString InstalledYear::iniPath() const
{
    return m_dir.filePath(QStringLiteral("Zolv.ini"));
}

std::unique_ptr<Database> InstalledYear::open() const
{
    auto db = std::make_unique<Database>(m_file);
    db->open();
    return db;
}
