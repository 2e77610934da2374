#pragma once

#include <QString>
#include <QWidget>

// A window's control by its object name; a test that names a missing control
// stops at once, since every later step would only fail for that reason.
template <typename T>
T *child(QWidget &w, const char *name)
{
    T *c = w.findChild<T *>(QString::fromLatin1(name));
    if (!c)
        qFatal("no control %s", name);
    return c;
}
