/*
 * Picks once, at construction, between a QSaveFile put in place by commit() and a plain QFile for
 * an existing path that is neither a file nor a directory.
 */
#include "reports/OutputFile.h"

#include <QFileInfo>

OutputFile::OutputFile(const QString &fileName)
    : m_direct(QFileInfo::exists(fileName) && !QFileInfo(fileName).isFile() && !QFileInfo(fileName).isDir()),
      m_save(fileName), m_file(fileName)
{
}

bool OutputFile::open()
{
    return m_direct ? m_file.open(QIODevice::WriteOnly) : m_save.open(QIODevice::WriteOnly);
}

QIODevice &OutputFile::device()
{
    if (m_direct)
        return m_file;
    return m_save;
}

bool OutputFile::commit()
{
    if (!m_direct)
        return m_save.commit();
    m_file.close();
    // Closing flushes the buffer, so a write that failed at the end shows up here as the file's
    // error.
    return m_file.error() == QFileDevice::NoError;
}
