/*
 * Backs a manual entry window for the journal rows of entry kind 30. Its field-leave handlers
 * check the account, amounts and link codes and tell the window where to go next; ok() validates
 * the input and writes the posting. verifica_condicao reads the account group's CONAUT rules into
 * m_side, m_lastRule and the origin flags, and chooseRule and ok() later read that state.
 * incluir() sets m_seq and m_block, which write() numbers from. lines(), excluir() and organizar()
 * list, delete and renumber existing postings.
 */
#include "maintenance/ManualPosting.h"

#include "data/CommonRoutines.h"
#include "data/Database.h"
#include "data/Interaction.h"
#include "data/JournalRowReader.h"
#include "data/JournalWriter.h"
#include "data/StandardHistories.h"
#include "data/TransactionGuard.h"
#include "maintenance/EntryEditor.h"
#include "routine/PostingRoutine.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace {

using Icon = Interaction::Icon;

// This account takes its credit as a negative amount and refuses a debit; debitLeft, creditLeft
// and write treat it apart.
const QString Special = QStringLiteral("343103");
const QString Economic = QStringLiteral("Variacoes economicas diversas");
const QString DebitColumn = QStringLiteral("DEBIT");
const QString CreditColumn = QStringLiteral("CREDI");

QString caption()
{
    return QString::fromUtf8(ManualPosting::Caption);
}

// The amount fields take digits and the comma; a point could come only from a
// paste and would be read as a thousands separator.
std::optional<Money> amountOf(const QString &text)
{
    // For example, "1.000" gives nothing, so ok() refuses it and amountOr0 treats it as zero.
    if (text.contains(u'.'))
        return std::nullopt;
    bool ok = false;
    const Money m = Money::parseBr(text, &ok);
    return ok ? std::optional<Money>(m) : std::nullopt;
}

Money amountOr0(const QString &text)
{
    return amountOf(text).value_or(Money());
}

// A positive debit wins. Otherwise any non-zero credit, negative ones included, gives C, and no
// positive debit with a zero credit gives an empty side.
QString sideOf(Money debit, Money credit)
{
    if (debit > Money())
        return QStringLiteral("D");
    if (!credit.isZero())
        return QStringLiteral("C");
    return {};
}

// A blank link is stored as "001"; "  12 " becomes "12".
QString orNone(const QString &link)
{
    return link.trimmed().isEmpty() ? QStringLiteral("001") : link.trimmed();
}

} // namespace

ManualPosting::ManualPosting(Database &db, Interaction &ui) : m_db(db), m_ui(ui) {}

// The groups are read once into m_groups. A failed query leaves the cache set but empty, so later
// calls return an empty list without querying or warning again.
QStringList ManualPosting::groups()
{
    if (m_groups)
        return *m_groups;
    m_groups.emplace();
    try {
        QSqlQuery q = m_db.query(QStringLiteral("select distinct grupo from conaut"));
        while (q.next())
            m_groups->append(q.value(0).toString().trimmed());
    } catch (const DbError &) {
        m_ui.message(QStringLiteral("A tabela CONAUT.db que possui as configurações para lançamento automático não foi "
                                    "encontrada! Entre na opção <Utilitarios> - <Correção da estrutura> e corrija a tabela "
                                    "<CONAUT>!"),
                     {}, Icon::Warning);
        return {};
    }
    if (m_groups->isEmpty())
        m_ui.message(QStringLiteral("A tabela CONAUT.db que possui as configurações para lançamento automático está vazia! "
                                    "Entre em contato com seu fornecedor!"),
                     {}, Icon::Warning);
    return *m_groups;
}

// An empty group list admits every account, so a missing or empty CONAUT does not block the
// account field. Otherwise the trimmed account must start with a non-empty group.
bool ManualPosting::inGroups(const QStringList &groups, const QString &balco)
{
    if (groups.isEmpty())
        return true;
    for (const QString &g : groups)
        if (!g.isEmpty() && balco.trimmed().startsWith(g))
            return true;
    return false;
}

// This is the CONAUT group used for rule lookups. Accounts starting with 3431 or 3346 use their
// full code; any other uses its first four characters, so "123101" gives "1231".
QString ManualPosting::groupOf(const QString &balco)
{
    const QString b = balco.trimmed();
    if (b.startsWith(u"3431") || b.startsWith(u"3346"))
        return b;
    return b.left(4);
}

QString ManualPosting::noAccountLabel()
{
    return QStringLiteral("Nenhum selecionado");
}

QString ManualPosting::accountLabel(const ChartOfAccounts::Account &account)
{
    return account.titco + QStringLiteral(" -> ") + account.d_c;
}

// Three sums over CONDIA give the result: kinds up to 3 as the opening balance, kinds above 3
// except 35 and 36 as the movement, and all kinds for the balance. Only the side of the account's
// CONPLA nature gets the balance, debit minus credit for D and credit minus debit otherwise.
ManualPosting::Balances ManualPosting::balances(const QString &balco)
{
    const QString b = balco.trimmed();
    Balances out;
    out.heading = QStringLiteral("Conta:") + b;
    // Each condition ends in "and ", so the appended balco=? completes it; the empty condition
    // gives a plain account filter.
    const auto sums = [&](const QString &condition, Money &d, Money &c) {
        QSqlQuery q = m_db.query(QStringLiteral("select sum(debit) D,sum(credi) C from condia where ") + condition +
                                     QStringLiteral("balco=?"),
                                 {b});
        if (q.next()) {
            d = Money::fromVariant(q.value(0), 2);
            c = Money::fromVariant(q.value(1), 2);
        }
    };
    sums(QStringLiteral("ie<=3 and "), out.inicialD, out.inicialC);
    sums(QStringLiteral("ie>3 AND IE<>35 and ie<>36 and "), out.movimD, out.movimC);
    Money d, c;
    sums({}, d, c);
    if (m_db.scalar(QStringLiteral("SELECT D_C FROM CONPLA WHERE BALCO=?"), {b}).toString().trimmed() == u"D")
        out.saldoD = d - c;
    else
        out.saldoC = c - d;
    return out;
}

// An account missing from CONPLA or outside the CONAUT groups asks whether to open the lookup and
// gets the no-account label. A title code warns and sends to the lookup, but still fills the label
// and balances. Every found account then refreshes the rule state through verifica_condicao.
ManualPosting::AccountOutcome ManualPosting::accountLeft(const QString &balco, const QString &debit, const QString &credit)
{
    AccountOutcome out;
    const QString b = balco.trimmed();
    if (b.isEmpty()) {
        out.label = noAccountLabel();
        return out;
    }
    const QStringList allowed = groups();
    QSqlQuery q = m_db.query(QStringLiteral("SELECT BALCO, TIP, TITCO, D_C FROM CONPLA WHERE BALCO=?"), {b});
    if (!q.next() || !inGroups(allowed, b)) {
        const auto answer = m_ui.question(
            QStringLiteral("Codigo não disponível para lançamento automático! Deseja consultar ou cadastrar?"), caption(),
            Interaction::Button::Yes | Interaction::Button::No, Interaction::Button::No);
        out.label = noAccountLabel();
        out.next = answer == Interaction::Button::Yes ? Next::OpenAccountLookup : Next::FocusAccount;
        return out;
    }
    ChartOfAccounts::Account account{b, q.value(1).toString().trimmed(), q.value(2).toString().trimmed(),
                                     q.value(3).toString().trimmed(), {}, {}, {}};
    out.balances = balances(b);
    out.label = accountLabel(account);
    if (ChartOfAccounts::isTitle(b)) {
        m_ui.message(QStringLiteral("Selecione uma conta, esse código é de um título!"), {}, Icon::Warning);
        out.next = Next::OpenAccountLookup;
    }
    verifica_condicao(b, debit, credit);
    return out;
}

// For the special account any non-zero debit is reset to "0". For others a negative debit is reset
// to "0", and a positive one disables the credit field. Reset paths return before
// verifica_condicao, so the previous rule state stays.
ManualPosting::AmountFields ManualPosting::debitLeft(const QString &balco, const QString &debit, const QString &credit)
{
    AmountFields out{debit, credit, true, true};
    const Money d = amountOr0(debit);
    if (balco.trimmed() == Special) {
        if (!d.isZero()) {
            m_ui.message(QStringLiteral("Valor para a conta ") + Special +
                             QStringLiteral(" deve ser lançada como crédito negativo e não a debito."),
                         {}, Icon::Warning);
            out.debit = QStringLiteral("0");
            return out;
        }
        out.debitEnabled = true;
        out.creditEnabled = true;
        verifica_condicao(balco, out.debit, out.credit);
        return out;
    }
    if (d < Money()) {
        m_ui.message(QStringLiteral("Valor não pode ser negativo"), {}, Icon::Warning);
        out.debit = QStringLiteral("0");
        return out;
    }
    out.creditEnabled = d.isZero();
    verifica_condicao(balco, out.debit, out.credit);
    return out;
}

// For the special account a positive credit gets a "-" prefixed to the typed text ("50" becomes
// "-50"), and the debit stays enabled only while the credit is zero. For other accounts a negative
// credit is reset to "0", and a positive one disables the debit field.
ManualPosting::AmountFields ManualPosting::creditLeft(const QString &balco, const QString &debit, const QString &credit)
{
    AmountFields out{debit, credit, true, true};
    Money c = amountOr0(credit);
    if (balco.trimmed() == Special) {
        if (c > Money()) {
            m_ui.message(QStringLiteral("Valor para a conta ") + Special + QStringLiteral(" deve ser negativo"), {},
                         Icon::Warning);
            out.credit = u'-' + credit.trimmed();
            c = -c;
        }
        out.debitEnabled = c >= Money();
        verifica_condicao(balco, out.debit, out.credit);
        return out;
    }
    if (c < Money()) {
        m_ui.message(QStringLiteral("Valor não pode ser negativo"), {}, Icon::Warning);
        out.credit = QStringLiteral("0");
        return out;
    }
    out.debitEnabled = c.isZero();
    verifica_condicao(balco, out.debit, out.credit);
    return out;
}

// The rules are returned in the order CONAUT gives them; DISCRI is kept untrimmed.
std::vector<ManualPosting::Rule> ManualPosting::rulesOf(const QString &balco)
{
    std::vector<Rule> rules;
    QSqlQuery q = m_db.query(QStringLiteral("select GRUPO, D_C, CONDI, BALCO, DISCRI from conaut where grupo=?"),
                             {groupOf(balco)});
    while (q.next())
        rules.push_back({q.value(0).toString().trimmed(), q.value(1).toString().trimmed(), q.value(2).toString().trimmed(),
                         q.value(3).toString().trimmed(), q.value(4).toString()});
    return rules;
}

// Nothing happens while the account or both amounts are empty. The side and its origin labels are
// set before the rule search, and the first rule of that side goes into m_lastRule. Condition C, D
// or R shows the first origin choice, and P or L shows the second. No rule for the side hides
// both, and an empty condition leaves both flags as they were.
void ManualPosting::verifica_condicao(const QString &balco, const QString &debit, const QString &credit)
{
    const Money d = amountOr0(debit);
    const Money c = amountOr0(credit);
    if (balco.trimmed().isEmpty() || (d.isZero() && c.isZero()))
        return;
    const std::vector<Rule> rules = rulesOf(balco);
    if (rules.empty()) {
        m_ui.message(QStringLiteral("Código patrimonial não encontrado para lançamento automático."), {}, Icon::Warning);
        return;
    }
    m_side = sideOf(d, c);
    const bool credit_ = m_side == u"C";
    m_origins.choice1 = credit_ ? QStringLiteral("Venda") : QStringLiteral("Compra");
    m_origins.choice2 = credit_ ? QStringLiteral("Inservível") : QStringLiteral("Doação");
    m_lastRule.reset();
    for (const Rule &r : rules) {
        if (r.d_c == m_side) {
            m_lastRule = r;
            break;
        }
    }
    if (!m_lastRule) {
        m_origins.firstShown = false;
        m_origins.secondShown = false;
        return;
    }
    const QString condi = m_lastRule->condi;
    if (condi.isEmpty())
        return;
    m_origins.firstShown = condi == u"C" || condi == u"D" || condi == u"R";
    m_origins.secondShown = condi == u"P" || condi == u"L";
}

ManualPosting::LinkOutcome ManualPosting::groupLeft(const QString &vingrupo)
{
    if (vingrupo.trimmed().isEmpty())
        return {};
    QSqlQuery q = m_db.query(QStringLiteral("select VINGRUPONOME FROM VINGRUPO WHERE VINGRUPO = ?"), {vingrupo});
    if (q.next())
        return {q.value(0).toString().trimmed(), Next::Stay};
    m_ui.message(QStringLiteral("Não existem esse grupo de vinculo"), caption(), Icon::Warning);
    return {{}, Next::OpenLinkLookup};
}

// The code is looked up within the typed group, so the same code under another group is not found.
ManualPosting::LinkOutcome ManualPosting::codeLeft(const QString &vingrupo, const QString &vincodigo)
{
    if (vincodigo.trimmed().isEmpty())
        return {};
    QSqlQuery q = m_db.query(QStringLiteral("select VINCODIGONOME FROM VINCODIGO WHERE VINGRUPO = ? and VINCODIGO = ?"),
                             {vingrupo, vincodigo});
    if (q.next())
        return {q.value(0).toString().trimmed(), Next::Stay};
    m_ui.message(EntryEditor::missingLinkCodeText(vingrupo, vincodigo), caption(), Icon::Warning);
    return {{}, Next::OpenLinkLookup};
}

// For example, with the highest kind-30 SEQ at 40, m_seq becomes 41 and write() stamps rows from
// 42 onward. Without any kind-30 row, both m_seq and m_block start at 1.
void ManualPosting::incluir()
{
    // IMP is text: its highest value is taken as a number, or "9" would pass "10".
    QSqlQuery q = m_db.query(
        QStringLiteral("select max(seq) as seq, max(cast(imp as integer)) as bloco from condia where ie=30"));
    q.next();
    m_seq = q.value(0).isNull() ? 1 : q.value(0).toLongLong() + 1;
    m_block = q.value(1).isNull() ? 1 : q.value(1).toInt() + 1;
}

std::optional<QDate> ManualPosting::postingDate(const QString &typed)
{
    const QDate d = QDate::fromString(typed.trimmed(), QStringLiteral("dd/MM/yyyy"));
    if (!d.isValid())
        return std::nullopt;
    // Any valid day is moved to the last day of its month, as CommonRoutines::ultimo_dia_mes gives
    // it.
    return QDate(d.year(), d.month(), CommonRoutines::ultimo_dia_mes(d.month(), d.year()));
}

std::optional<ManualPosting::Refusal> ManualPosting::refuse(const QString &text, Field focus)
{
    // An empty text gives a refusal without a message box.
    if (!text.isEmpty())
        m_ui.message(text, {}, Icon::Warning);
    return Refusal{text, focus};
}

const ManualPosting::Rule *ManualPosting::chooseRule(const std::vector<Rule> &rules, const QString &side,
                                                     Origin origin) const
{
    // With the first choice shown, First1 maps to C, First2 to D and anything else to R; with only
    // the second shown, Cancelamento maps to L and anything else to P. The first rule of the side
    // (and of that condition) wins; otherwise m_lastRule is reused. rules must not be empty, and
    // the pointer is valid only while rules and m_lastRule stay unchanged.
    QString condi;
    bool byCondition = false;
    if (m_origins.firstShown) {
        byCondition = true;
        condi = origin == Origin::First1 ? QStringLiteral("C") : origin == Origin::First2 ? QStringLiteral("D") : QStringLiteral("R");
    } else if (m_origins.secondShown) {
        byCondition = true;
        condi = origin == Origin::Cancelamento ? QStringLiteral("L") : QStringLiteral("P");
    }
    for (const Rule &r : rules)
        if (r.d_c == side && (!byCondition || r.condi == condi))
            return &r;
    // The rule of the last check stays in force, as long as it is of this account.
    if (m_lastRule && m_lastRule->grupo == rules.front().grupo)
        return &*m_lastRule;
    return nullptr;
}

std::optional<ManualPosting::Refusal> ManualPosting::ok(const Input &input)
{
    // The checks run in order and stop at the first failure: readable amounts, a non-zero amount,
    // an account, its rules, an origin when a choice is shown, a matching rule, and a date.
    // nullopt means the rows were written; an empty Refusal means the writer refused them and had
    // already reported it.
    m_written.clear();
    const auto debit = amountOf(input.debit);
    const auto credit = amountOf(input.credit);
    for (const auto &[amount, text] : {std::pair{debit, input.debit}, std::pair{credit, input.credit}})
        if (!amount)
            return refuse(QStringLiteral("'") + text + QStringLiteral("' não é um valor numérico válido."), Field::Amount);
    if (debit->isZero() && credit->isZero())
        return refuse(QStringLiteral("Valor deve ser informado!"), Field::Amount);
    if (input.balco.trimmed().isEmpty())
        return refuse(QStringLiteral("Código patrimonial deve ser informado!"), Field::Account);

    const QString side = sideOf(*debit, *credit);
    const std::vector<Rule> rules = rulesOf(input.balco);
    // Without a rule the counterpart lines would have no account and the posting
    // would not balance.
    if (rules.empty())
        return refuse(QStringLiteral("Código patrimonial não encontrado para lançamento automático."), Field::Account);
    const bool firstMissing = m_origins.firstShown && input.origin != Origin::First1 && input.origin != Origin::First2 &&
                              input.origin != Origin::First3;
    const bool secondMissing = !m_origins.firstShown && m_origins.secondShown && input.origin != Origin::Cancelamento &&
                               input.origin != Origin::Pagamento;
    if (firstMissing || secondMissing)
        return refuse(QStringLiteral("Origem deve ser informada!"));
    const Rule *rule = chooseRule(rules, side, input.origin);
    if (!rule)
        return refuse(QStringLiteral("Código patrimonial não encontrado para lançamento automático."), Field::Account);

    const auto date = postingDate(input.date);
    if (!date)
        return refuse(QStringLiteral("'") + input.date.trimmed() + QStringLiteral("' não é uma data válida"), Field::Date);

    // The posted amount is the debit when it is positive, otherwise the credit, which is negative
    // for the special account.
    const bool isDebit = *debit > Money();
    write(input, *date, isDebit ? *debit : *credit, *rule, isDebit);
    if (m_written.empty())
        return Refusal{};
    return std::nullopt;
}

int ManualPosting::nextAutoma()
{
    int n = m_db.scalar(QStringLiteral("SELECT GEN_ID(GEN_CONDIA_AUTOMA, 1) FROM RDB$DATABASE")).toInt();
    // Postings numbered before the generator existed (or restored from elsewhere)
    // push it past their highest number; increments never hand out a number twice.
    const int top = m_db.scalar(QStringLiteral("select max(AUTOMA) AUTOMA from condia where ie=30")).toInt();
    // For example, if the generator yields 5 and the highest AUTOMA is 12, it is advanced by 12 -
    // 5 + 1 = 8 and yields 13.
    if (n <= top)
        n = m_db.scalar(QStringLiteral("SELECT GEN_ID(GEN_CONDIA_AUTOMA, %1) FROM RDB$DATABASE").arg(top - n + 1)).toInt();
    return n;
}

void ManualPosting::write(const Input &input, const QDate &date, Money v, const Rule &rule, bool debit)
{
    // A header and the account line come first. If the rule's account starts with the same
    // character as the account, one counterpart line follows. Otherwise a 391101 line follows,
    // then a second header in block m_block + 1 and a pair on the rule's account and 491101. All
    // rows share one AUTOMA and the link fields.
    const QString a = input.balco.trimmed();
    const QString s = debit ? DebitColumn : CreditColumn;
    const QString o = debit ? CreditColumn : DebitColumn;
    const QString vingrupo = orNone(input.vingrupo);
    const QString vincodigo = orNone(input.vincodigo);
    // For rule group 3731 the counterpart is the rule's account followed by characters 5 and 6 of
    // the posted account: "7000" with "123456" gives "700056".
    const QString k = rule.grupo == u"3731" ? rule.balco + a.mid(4, 2) : rule.balco;
    // An empty rule account counts as another system and takes the two-block path.
    const bool sameSystem = !rule.balco.isEmpty() && rule.balco.front() == a.front();
    const bool special = a == Special;

    TransactionGuard tx(m_db);
    const int automa = nextAutoma();
    const ChartOfAccounts chart = ChartOfAccounts::load(m_db);
    const StandardHistories noHistories;
    JournalWriter writer(m_db);
    PostingRoutine routine(writer, chart, noHistories, m_ui);
    routine.setWarnMissingAccount(false);
    routine.setDate(date);
    routine.setBlock(m_block);

    // The SEQ, AUTOMA and links of the row PostingRoutine just built are overwritten here.
    const auto stamp = [&](JournalRow &row, qint64 seq) {
        row.seq = seq;
        row.automa = automa;
        row.vingrupo = vingrupo;
        row.vincodigo = vincodigo;
    };
    const auto line = [&](const QString &balco, const QString &column, Money amount, const QString &text, qint64 seq) {
        if (!chart.contains(balco))
            m_ui.message(QStringLiteral("O código ") + balco +
                             QStringLiteral(" não foi encontrado para lançamento automático! Para evitar erros cadastre-o!"),
                         QString::fromUtf8(PostingRoutine::MissingAccountCaption), Icon::Warning);
        routine.salva_condia_HIST(vingrupo, vincodigo, balco, column, Kind, amount, text);
        // This relies on salva_condia_HIST appending its row last to writer.pending().
        stamp(writer.pending().back(), seq);
    };
    const qint64 c = m_seq;

    stamp(routine.header(Kind, 3), c + 1);
    line(a, s, v, input.discri, c + 2);
    if (sameSystem) {
        line(k, o, v, rule.discri, c + 3);
    } else {
        // The special account carries a negative credit; its economic block is
        // written with the amount turned positive on the opposite sides.
        if (special)
            line(QStringLiteral("391101"), s, -v, input.discri, c + 3);
        else
            line(QStringLiteral("391101"), o, v, Economic, c + 3);
        routine.setBlock(m_block + 1);
        stamp(routine.header(Kind, 4), c + 4);
        // For example, with v = -50 on the special account, both 391101 and 491101 get 50 on the
        // credit side and the rule's account gets 50 on the debit side. Both lines of this block
        // share SEQ c + 5.
        line(rule.balco, special ? o : s, special ? -v : v, rule.discri, c + 5);
        line(QStringLiteral("491101"), special ? s : o, special ? -v : v, Economic, c + 5);
    }

    // The rows are taken before the flush and kept in m_written only if the flush and the commit
    // succeed.
    std::vector<JournalRow> rows = writer.pending();
    if (!writer.flushWhole(m_ui))
        return; // told by the writer; the guard takes back every row of the posting
    tx.commit();
    m_written = std::move(rows);
}

std::vector<JournalRow> ManualPosting::lines()
{
    // After organizar() in this session, rows are ordered by date, kind, AUTOMA, block and links;
    // before it, by date, AUTOMA, block and SEQ. The IMP block is compared as an integer.
    const QString order =
        m_organized ? QStringLiteral(" ORDER BY C.DATAE, C.IE, C.AUTOMA, CAST(C.IMP AS INTEGER), C.VINGRUPO, C.VINCODIGO, C.BALCO")
                    : QStringLiteral(" ORDER BY C.DATAE, C.AUTOMA, CAST(C.IMP AS INTEGER), C.SEQ");
    // The nature comes along so that the row reader finds every column it knows.
    QSqlQuery q = m_db.query(QStringLiteral("SELECT C.*, P.D_C FROM CONDIA C LEFT JOIN CONPLA P ON P.BALCO = C.BALCO "
                                            "WHERE C.IE=30 AND C.BALCO IS NOT NULL") +
                             order);
    const JournalRowReader reader(q.record());
    std::vector<JournalRow> rows;
    while (q.next())
        rows.push_back(reader.read(q));
    return rows;
}

bool ManualPosting::excluir(const JournalRow &current)
{
    const auto answer = m_ui.question(QStringLiteral("Excluir Lançamento selecionado?"), QStringLiteral("Confirma"),
                                      Interaction::Button::Ok | Interaction::Button::Cancel, Interaction::Button::Ok);
    if (answer != Interaction::Button::Ok)
        return false;
    try {
        TransactionGuard tx(m_db);
        // A row with an account and a positive AUTOMA deletes every kind-30 row with an account
        // and that AUTOMA. Otherwise only this row is deleted, by SEQUENCIA.
        if (!current.balco.isEmpty() && current.automa.value_or(0) > 0)
            m_db.exec(QStringLiteral("DELETE FROM CONDIA WHERE IE=30 AND BALCO IS NOT NULL AND AUTOMA=?"), {*current.automa});
        else
            m_db.exec(QStringLiteral("DELETE FROM CONDIA WHERE SEQUENCIA=?"), {current.sequencia});
        tx.commit();
    } catch (const DbError &e) {
        m_ui.message(JournalWriter::refusalMessage(e.driverText()), QString::fromUtf8(JournalWriter::RefusalCaption),
                     Icon::Error);
        return false;
    }
    return true;
}

void ManualPosting::organizar()
{
    try {
        TransactionGuard tx(m_db);
        const int top = m_db.scalar(QStringLiteral("SELECT MAX(CAST(IMP AS INTEGER)) IMP FROM CONDIA WHERE IE=30")).toInt();
        // Rows are taken in SEQUENCIA order, two per block, starting at the highest IMP or at 1.
        // With the highest IMP at 7 and four rows, they get 7, 7, 8, 8.
        int block = top > 0 ? top : 1;
        QSqlQuery q = m_db.query(QStringLiteral("SELECT SEQUENCIA FROM CONDIA WHERE IE=30 AND BALCO IS NOT NULL ORDER BY SEQUENCIA"));
        std::vector<double> keys;
        while (q.next())
            keys.push_back(q.value(0).toDouble());
        QSqlQuery update = m_db.prepare(QStringLiteral("UPDATE CONDIA SET IMP=? WHERE SEQUENCIA=?"));
        for (size_t i = 0; i < keys.size(); ++i)
            Database::execPrepared(update, {QString::number(block + int(i / 2)), keys[i]});
        tx.commit();
    } catch (const DbError &e) {
        m_ui.message(JournalWriter::refusalMessage(e.driverText()), QString::fromUtf8(JournalWriter::RefusalCaption),
                     Icon::Error);
        return;
    }
    // This is set only after the commit, so lines() switches to the organized order only once the
    // new blocks are stored.
    m_organized = true;
    m_ui.message(QStringLiteral("Organizado!"), caption(), Icon::Warning);
}
