#pragma once

#include "data/ChartOfAccounts.h"
#include "data/JournalRow.h"
#include "data/Money.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class Database;
class Interaction;

// Manual postings by rule (`TFRMAUTOMATICO`): the user types one line of an
// account, and the rule table CONAUT gives the counterpart, so that one "Ok"
// writes a whole balanced posting of entry kind 30. The window only moves texts
// between its fields and this class; the command line drives the same steps.
//
// Every posting takes its number AUTOMA from a generator: a deletion removes every
// line of its number, so two workstations posting at once must never share one.
// SEQ and IMP are provisional (the renumbering of the journal rewrites them).
class ManualPosting {
public:
    static constexpr int Kind = 30;
    static constexpr const char *Caption = "Atenção";

    // The choices of the two origin groups. The first group has three choices,
    // the second ("ORIGEM") two.
    enum class Origin { None, First1, First2, First3, Cancelamento, Pagamento };

    // What the window shows of the origin groups after a rule check.
    struct Origins {
        bool firstShown = false;
        bool secondShown = false;
        // The captions of the first two choices of the first group.
        QString choice1 = QStringLiteral("Compra");
        QString choice2 = QStringLiteral("Doação");
    };

    // The balance panel of the typed account.
    struct Balances {
        QString heading = QStringLiteral("Conta:");
        Money inicialD, inicialC, movimD, movimC, saldoD, saldoC;
    };

    // What the window does after a field was left.
    enum class Next { Stay, OpenAccountLookup, FocusAccount, OpenLinkLookup };

    struct AccountOutcome {
        QString label;
        Balances balances;
        Next next = Next::Stay;
    };
    struct AmountFields {
        QString debit;
        QString credit;
        bool debitEnabled = true;
        bool creditEnabled = true;
    };
    struct LinkOutcome {
        QString name;
        Next next = Next::Stay;
    };

    // The fields of the window when "Ok" is pressed.
    struct Input {
        QString balco;
        QString date; // dd/mm/yyyy as typed
        QString debit;
        QString credit;
        Origin origin = Origin::None;
        QString vingrupo;
        QString vincodigo;
        QString discri;
    };

    // A refused "Ok": the field that takes the focus.
    enum class Field { None, Account, Date, Amount };
    struct Refusal {
        QString text;
        Field focus = Field::None;
    };

    struct Rule {
        QString grupo, d_c, condi, balco, discri;
    };

    ManualPosting(Database &db, Interaction &ui);

    // The groups of CONAUT (`monta_filtro`). An account may be posted when it begins
    // with one of them; an empty list lets every account through (and was told).
    QStringList groups();
    static bool inGroups(const QStringList &groups, const QString &balco);
    // The group of an account: its whole code for 3431xx and 3346xx, else four digits.
    static QString groupOf(const QString &balco);

    // `CALCULA_SALDOS`.
    Balances balances(const QString &balco);
    static QString noAccountLabel();
    static QString accountLabel(const ChartOfAccounts::Account &account);

    // Leaving the account field: the panel, the label and what follows; the rule
    // check runs with the amounts typed so far.
    AccountOutcome accountLeft(const QString &balco, const QString &debit, const QString &credit);
    // Leaving an amount field: the amounts as they become and the rule check.
    AmountFields debitLeft(const QString &balco, const QString &debit, const QString &credit);
    AmountFields creditLeft(const QString &balco, const QString &debit, const QString &credit);
    // `verifica_condicao`: shows or hides the origin groups for the typed line.
    void verifica_condicao(const QString &balco, const QString &debit, const QString &credit);
    const Origins &origins() const { return m_origins; }

    LinkOutcome groupLeft(const QString &vingrupo);
    LinkOutcome codeLeft(const QString &vingrupo, const QString &vincodigo);

    // "&Incluir": reads the counters of the next posting.
    void incluir();
    qint64 sequenceCounter() const { return m_seq; }
    int blockCounter() const { return m_block; }

    // "Ok": the checks in order, then the whole posting in one transaction. A
    // refusal is told and nothing is written; a row the database refuses is told
    // and no row of the posting is written.
    std::optional<Refusal> ok(const Input &input);
    // The rows the last "Ok" wrote, in order.
    const std::vector<JournalRow> &written() const { return m_written; }

    // `QueryCondia`: the lines of kind 30, as the list shows them (after
    // organizing, in the order of the renumbered blocks).
    std::vector<JournalRow> lines();
    // "&Excluir" on the current line: asks, then deletes every line of its posting
    // (or the line alone when it has no posting number). True when deleted.
    bool excluir(const JournalRow &current);
    // "&Organizar": the lines of kind 30 get IMP in pairs from the highest IMP.
    void organizar();

    // The day typed is ignored: every row falls on the last day of its month.
    static std::optional<QDate> postingDate(const QString &typed);

private:
    std::optional<Refusal> refuse(const QString &text, Field focus = Field::None);
    std::vector<Rule> rulesOf(const QString &balco);
    const Rule *chooseRule(const std::vector<Rule> &rules, const QString &side, Origin origin) const;
    int nextAutoma();
    void write(const Input &input, const QDate &date, Money typed, const Rule &rule, bool debit);

    Database &m_db;
    Interaction &m_ui;
    std::optional<QStringList> m_groups;
    Origins m_origins;
    QString m_side;
    std::optional<Rule> m_lastRule;
    qint64 m_seq = 1;
    int m_block = 1;
    std::vector<JournalRow> m_written;
    bool m_organized = false;
};
