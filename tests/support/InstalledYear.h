#pragma once

#include "data/Database.h"

#include <QTemporaryDir>
#include <memory>

// A prepared fiscal-year database installed where a Zolv.ini of its own finds
// it (ARQ<year>/ZOLV<year>.FDB), for the commands that open the year as the
// program does. The connection handed in is closed first.
class InstalledYear {
public:
    InstalledYear(std::unique_ptr<Database> db, int year);

    QString iniPath() const;
    // A connection to the installed file, to look at what a command wrote.
    std::unique_ptr<Database> open() const;

private:
    QTemporaryDir m_dir;
    QString m_file;
};
