#pragma once

#include <QString>

#include <initializer_list>

class QDialog;
class QLineEdit;
class QPushButton;
class QWidget;

// The typed fields of the printing dialogs.
namespace ReportFields {

// A date with the mask "99/99/9999" (day/month/year); may stay empty.
QLineEdit *date(const QString &objectName, QWidget *parent);
// A number field taking only digits and the comma, at most `length` characters.
QLineEdit *digits(const QString &objectName, int length, QWidget *parent);
// A free text of at most `length` characters (link group and code).
QLineEdit *text(const QString &objectName, int length, QWidget *parent);

// Lays the dialog out as its boxes one under the other and "Ok"/"Cancela" at the
// bottom right (Enter never presses them: it moves between fields), after any
// `extraButtons`. "Cancela" rejects; the caller connects "Ok", which is returned.
QPushButton *stack(QDialog *dialog, std::initializer_list<QWidget *> boxes,
                   std::initializer_list<QPushButton *> extraButtons = {});

} // namespace ReportFields
