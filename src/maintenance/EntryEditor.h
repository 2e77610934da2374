#pragma once

#include "data/ChartOfAccounts.h"
#include "data/JournalRow.h"

#include <QDate>
#include <QString>
#include <optional>

class Database;
class Interaction;
class JournalStore;

// The rules of the entry editor (`Tfrmmanu`): what happens when the user leaves
// a field, the checks of "Ok" and the values a new manual entry takes. The
// dialog only moves the texts between its fields and this class.
//
// A title entry is a system header row being changed: no account and a title
// beginning with "SISTE". It may carry neither account nor amount, and it keeps
// its title. Every other entry is an account entry.
//
// The opening entry editor (`TFrmInicialManu`) is this editor with its own
// rules (Rules::opening): every entry dated 1 January of the fiscal year, kinds
// and blocks of the opening by the account's system, a header added when its
// block has none, amounts that may be negative.
class EntryEditor {
public:
    enum class Mode { Inclusao, Alteracao };
    static QString modeText(Mode mode);

    // What sets one kind of editor apart.
    struct Rules {
        // The kind, system title and block of a new entry by the first digit of its account.
        struct System {
            QChar digit;
            QString title;
            int ie = 0;
            int imp = 0;
        };
        QList<System> systems;
        // Another first digit: refused with this text when it is not empty;
        // otherwise an entry of `otherKind` without system title, block 0.
        QString otherSystemRefused;
        int otherKind = 33;
        // Every entry takes this date; without it a new entry falls on the last
        // day of its month.
        std::optional<QDate> fixedDate;
        // An empty link becomes 001/001 on an account entry.
        bool emptyLinkIs001 = true;
        // A new entry whose block has no header row yet adds one, numbered after
        // the row the list stood on; otherwise the entry is numbered 1.
        bool addsMissingHeader = false;
        // "Nº Registro" above zero numbers a new entry too.
        bool typedSeqWins = false;
        // An empty amount field reads "0" once left.
        bool emptyAmountIsZero = false;

        static Rules manual();
        static Rules opening(int fiscalYear);
    };
    // What the dialog does after a field was left.
    enum class Next { Stay, OpenAccountLookup, ClearAccount, OpenHistoryLookup, OpenLinkLookup };
    // The field that gets the focus after a refused "Ok".
    enum class Field { None, Account, Date };

    // The texts of the dialog's fields when "Ok" is pressed.
    struct Input {
        QString seq;
        QString vingrupo;
        QString vincodigo;
        QString balco;
        QDate datae; // invalid: the date field is empty
        QString debit;
        QString credit;
        QString histo;
        QString discri;
    };

    struct AmountFields {
        QString debit;
        QString credit;
        bool debitEnabled = true;
        bool creditEnabled = true;
    };

    EntryEditor(Database &db, Interaction &ui, Mode mode, JournalRow row);
    EntryEditor(Database &db, Interaction &ui, Mode mode, JournalRow row, Rules rules);

    Mode mode() const { return m_mode; }
    const Rules &rules() const { return m_rules; }
    // The header row a new entry adds before itself, when its rules add one.
    const std::optional<JournalRow> &newHeader() const { return m_newHeader; }
    const JournalRow &row() const { return m_row; }
    const JournalRow &original() const { return m_original; }
    bool isTitleEntry() const { return m_titleEntry; }
    Input input() const;

    // Leaving the account field: the label beside it and what follows.
    struct AccountOutcome {
        QString label;
        Next next = Next::Stay;
        QString nature; // D_C of the account found, empty when none
    };
    AccountOutcome accountLeft(const QString &balco);
    // An account chosen in the look-up: the label beside the field.
    QString accountChosen(const ChartOfAccounts::Account &account);
    static QString accountLabel(const ChartOfAccounts::Account &account);
    static QString noAccountLabel();

    // Filling one amount zeroes and locks the other; with `emptyIsZero` the field
    // left empty reads "0".
    static AmountFields debitLeft(const QString &debit, const QString &credit, bool emptyIsZero = false);
    static AmountFields creditLeft(const QString &debit, const QString &credit, bool emptyIsZero = false);
    // Neither empty nor zero.
    static bool amountFilled(const QString &text);

    // Every date of this dialog falls on the last day of its month.
    static QDate dateLeft(const QDate &date);

    // Leaving the history code: the text of the history, or the look-up.
    struct HistoryOutcome {
        std::optional<QString> discri;
        Next next = Next::Stay;
    };
    HistoryOutcome historyLeft(const QString &code);

    // Leaving the link fields: the name beside the field, or the look-up.
    struct LinkOutcome {
        QString name;
        Next next = Next::Stay;
    };
    LinkOutcome groupLeft(const QString &vingrupo);
    LinkOutcome codeLeft(const QString &vingrupo, const QString &vincodigo);
    // The message of a link code that does not exist in its group.
    static QString missingLinkCodeText(const QString &vingrupo, const QString &vincodigo);

    // The checks of "Ok" in order; the first that fails is told and nothing
    // changes. On success the row holds what will be written.
    struct Refusal {
        QString text;
        Field focus = Field::None;
    };
    std::optional<Refusal> ok(const Input &input);

    // Writes the row "Ok" accepted: a new entry is added to the journal, a changed
    // one is written by its key. A refusal is told and stays pending in the journal.
    void save(JournalStore &journal);
    // "Cancela": the edit and every change of the journal not yet written go.
    static void cancel(JournalStore &journal);

    // The system title and block number of a new manual entry on this account.
    struct System {
        QString title;
        int imp = 0;
    };
    static System systemOf(const QString &balco);

    static constexpr const char *Caption = "Atenção";

private:
    std::optional<Refusal> refuse(const QString &text, Field focus = Field::None);
    std::optional<ChartOfAccounts::Account> findAccount(const QString &balco);
    std::optional<Rules::System> kindOf(const QString &balco) const;
    void deriveNewEntry(const Rules::System &system);

    Database &m_db;
    Interaction &m_ui;
    Mode m_mode;
    Rules m_rules;
    std::optional<JournalRow> m_newHeader;
    JournalRow m_original;
    JournalRow m_row;
    bool m_titleEntry;
};
