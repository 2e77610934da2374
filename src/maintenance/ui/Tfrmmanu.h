#pragma once

#include "maintenance/EntryEditor.h"

#include <QDialog>
#include <memory>

class Database;
class Interaction;
class JournalStore;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

// The entry editor "MANUTENÇÃO": one journal entry, new or changed. The rules
// are EntryEditor's; this window moves the texts and the focus. The opening
// entry editor (TFrmInicialManu) is this dialog with other rules, another
// heading and its own moves of the focus.
class Tfrmmanu : public QDialog {
    Q_OBJECT
public:
    // `journal` receives the entry on "Ok"; without one the dialog keeps its own.
    Tfrmmanu(Database &db, Interaction &ui, JournalStore *journal, EntryEditor::Mode mode, JournalRow row,
             QWidget *parent = nullptr);
    ~Tfrmmanu() override;

    EntryEditor &editor() { return m_editor; }
    EntryEditor::Input input() const;

    void btnokClick();
    void btncancelClick();
    void btncontaClick();
    void btnhistoricoClick();
    void btnvinculoClick();

protected:
    Tfrmmanu(Database &db, Interaction &ui, JournalStore *journal, EntryEditor::Mode mode, JournalRow row,
             EntryEditor::Rules rules, const QString &heading, QWidget *parent);

    void showEvent(QShowEvent *event) override;
    void reject() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

    // Where the focus goes when the dialog is shown.
    virtual void focusOnShow();
    // After the account field was left on an account of the chart.
    virtual void accountFound(const QString &nature) { Q_UNUSED(nature); }
    // After an amount field was left and filled.
    virtual void amountFilled(QLineEdit *field) { Q_UNUSED(field); }
    // Whether a number field ("Nº Registro", the amounts) takes this character.
    virtual bool amountKey(QWidget *field, QChar typed) const;
    // "Ok" once its checks passed: the entry is written.
    virtual void write();

    JournalStore &journal() { return m_journal; }
    QLineEdit *m_seq;
    QLineEdit *m_vingrupo;
    QLineEdit *m_vincodigo;
    QLineEdit *m_balco;
    QLineEdit *m_datae;
    QLineEdit *m_debit;
    QLineEdit *m_credit;
    QLineEdit *m_histo;
    QPlainTextEdit *m_discri;

private:
    QLineEdit *field(const QString &objectName, int width);
    void fill();
    void fieldLeft(QWidget *field);
    void follow(EntryEditor::Next next);
    void applyAmounts(const EntryEditor::AmountFields &amounts);

    Database &m_db;
    Interaction &m_ui;
    std::unique_ptr<JournalStore> m_ownJournal;
    JournalStore &m_journal;
    EntryEditor m_editor;
    QLabel *m_grupoName;
    QLabel *m_codigoName;
    QLabel *m_contaLabel;
    bool m_inLookUp = false;
    bool m_closing = false;
};
