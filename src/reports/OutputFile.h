#pragma once

#include <QFile>
#include <QSaveFile>
#include <QString>

// The file a book or a spreadsheet is written to, whole or not at all: written
// aside and put in place by commit(), so that a failure half-way leaves an
// existing file as it was. A device such as /dev/null is written to directly:
// putting a file in its place would replace the device itself.
class OutputFile {
public:
    explicit OutputFile(const QString &fileName);
    OutputFile(const OutputFile &) = delete;
    OutputFile &operator=(const OutputFile &) = delete;

    bool open();
    QIODevice &device();
    // False when the file could not be put in place.
    bool commit();

private:
    bool m_direct;
    QSaveFile m_save;
    QFile m_file;
};
