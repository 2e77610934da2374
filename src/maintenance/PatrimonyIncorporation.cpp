/*
 * Posts a fiscal year's patrimony acquisitions or write-offs into CONDIA under one entry kind, ie,
 * replacing any rows already there with that kind. choose sets the kind and year, fills missing
 * origins or marks, and loads the goods and the summary for the lists. incorporar then takes a job
 * lock and asks for confirmation. In one transaction it deletes the kind's rows, reads the goods,
 * and lets a Run collect patrimonial lines (block 600) and economic lines (block 601) in its
 * writer before writing them all at once. After the commit the lists are reloaded and
 * RoutineMaintenance's organizar renumbers the journal.
 */
#include "maintenance/PatrimonyIncorporation.h"

#include "data/ChartOfAccounts.h"
#include "data/CommonRoutines.h"
#include "data/Database.h"
#include "data/Entity.h"
#include "data/Interaction.h"
#include "data/JobLock.h"
#include "data/JournalStore.h"
#include "data/JournalWriter.h"
#include "data/StandardHistories.h"
#include "data/TransactionGuard.h"
#include "maintenance/RoutineMaintenance.h"
#include "routine/PostingRoutine.h"

#include <QSqlQuery>
#include <set>

namespace {

// Every line and every header of a run carries 001 as both link group and link code.
const QString Link = QStringLiteral("001");
const QString PatrimonialTotal = QStringLiteral("391101");
const QString EconomicTotal = QStringLiteral("491101");
// The block (IMP) given to patrimonial-system lines and headers; economic-system ones get 601.
constexpr int PatrimonialBlock = 600;
constexpr int EconomicBlock = 601;

// The goods' columns as the lists show them; the write-offs take the date and
// the mark of the movement.
const QString acquisitionGoods = QStringLiteral(
    "SELECT DISCR, CHAPA, DATAE, BALCO, VATO3, NOTA, CODLO, DESDO, CODIF, QUAN1, REQUI, ORIG FROM CADPAT "
    "WHERE EXTRACT(YEAR FROM DATAE)=? ORDER BY DATAE, CHAPA");

// In the order of the payment date; the movement's date and the tag settle ties
// so that two runs read the goods alike.
QString writeOffGoods(bool marked)
{
    // Without marked, every write-off movement (TIPO 'B') of the year is listed whatever its
    // INCORPA; with marked, only those marked 'D'. The movement's INCORPA is returned as ORIG, so
    // a Good reads the same twelve columns in both kinds.
    return QStringLiteral(
               "SELECT CADPAT.DISCR, CADPAT.CHAPA, MOVBEM.DATA AS DATAE, CADPAT.BALCO, CADPAT.VATO3, CADPAT.NOTA, "
               "CADPAT.CODLO, CADPAT.DESDO, CADPAT.CODIF, CADPAT.QUAN1, CADPAT.REQUI, MOVBEM.INCORPA AS ORIG FROM CADPAT "
               "INNER JOIN MOVBEM ON MOVBEM.BEM=CADPAT.CHAPA AND MOVBEM.NATUR=CADPAT.NATUR WHERE ") +
           (marked ? QStringLiteral("MOVBEM.INCORPA='D' AND ") : QString()) +
           QStringLiteral("MOVBEM.TIPO='B' AND EXTRACT(YEAR FROM MOVBEM.DATA)=? "
                          "ORDER BY CADPAT.DTPAG, MOVBEM.DATA, CADPAT.CHAPA");
}

// The LEFT JOIN keeps goods whose account is missing from the chart; their BALCO and TITCO come
// back null and are summed as one row per origin.
const QString acquisitionSummary = QStringLiteral(
    "SELECT CONPLA.BALCO, CONPLA.TITCO, CADPAT.ORIG, SUM(CADPAT.VATO3) AS TOTAL FROM CADPAT "
    "LEFT JOIN CONPLA ON CONPLA.BALCO=CADPAT.BALCO WHERE EXTRACT(YEAR FROM CADPAT.DATAE)=? "
    "GROUP BY CONPLA.BALCO, CADPAT.ORIG, CONPLA.TITCO ORDER BY CONPLA.BALCO, CADPAT.ORIG");

QString writeOffSummary(bool marked)
{
    return QStringLiteral("SELECT CONPLA.BALCO, CONPLA.TITCO, MOVBEM.INCORPA AS ORIG, SUM(CADPAT.VATO3) AS TOTAL "
                          "FROM CADPAT LEFT JOIN CONPLA ON CONPLA.BALCO=CADPAT.BALCO "
                          "INNER JOIN MOVBEM ON MOVBEM.NATUR=CADPAT.NATUR AND MOVBEM.BEM=CADPAT.CHAPA WHERE ") +
           (marked ? QStringLiteral("MOVBEM.INCORPA='D' AND ") : QString()) +
           QStringLiteral("MOVBEM.TIPO='B' AND EXTRACT(YEAR FROM MOVBEM.DATA)=? "
                          "GROUP BY CONPLA.BALCO, MOVBEM.INCORPA, CONPLA.TITCO ORDER BY CONPLA.BALCO, MOVBEM.INCORPA");
}

// The economic groups of a run, month, account prefix and origin (or mark),
// with their totals in one statement.
const QString acquisitionGroups = QStringLiteral(
    "SELECT EXTRACT(MONTH FROM DATAE), SUBSTRING(BALCO FROM 1 FOR 4), ORIG, SUM(VATO3) FROM CADPAT "
    "WHERE EXTRACT(YEAR FROM DATAE)=? "
    "GROUP BY EXTRACT(MONTH FROM DATAE), SUBSTRING(BALCO FROM 1 FOR 4), ORIG ORDER BY 1, 2, 3");

// Unlike the write-off goods and summary, whose 'D' filter is optional, the economic groups only
// ever take movements marked 'D'.
const QString writeOffGroups = QStringLiteral(
    "SELECT EXTRACT(MONTH FROM MOVBEM.DATA), SUBSTRING(CADPAT.BALCO FROM 1 FOR 4), MOVBEM.INCORPA, SUM(CADPAT.VATO3) "
    "FROM CADPAT INNER JOIN MOVBEM ON MOVBEM.NATUR=CADPAT.NATUR AND MOVBEM.BEM=CADPAT.CHAPA "
    "WHERE MOVBEM.INCORPA='D' AND MOVBEM.TIPO='B' AND EXTRACT(YEAR FROM MOVBEM.DATA)=? "
    "GROUP BY EXTRACT(MONTH FROM MOVBEM.DATA), SUBSTRING(CADPAT.BALCO FROM 1 FOR 4), MOVBEM.INCORPA ORDER BY 1, 2, 3");

struct EconomicRule {
    const char *prefix; // nullptr: any account
    const char *orig;
    const char *account;
    const char *history;
};

// Where an acquisition group goes in the economic system.
constexpr EconomicRule acquisitionRules[] = {
    {"3311", "C", "412101", "Aquisição de Bens Móveis."},
    {"3312", "C", "412102", "Constr e Aquisição de Bens Imóveis."},
    {"3313", "C", "412103", "Constr e Aquis de Bens Nat Ind"},
    {"3342", "C", "412108", "Obras em Andamento."},
    {nullptr, "D", "431103", "Incorporação de Bens"},
};

// Returns the first entry in table order whose prefix matches (or is null) and whose origin
// matches. For example, prefix 3312 with C gives 412102, any prefix with D gives 431103, and 3399
// with C gives null.
const EconomicRule *acquisitionRule(const QString &prefix, const QString &orig)
{
    for (const auto &rule : acquisitionRules) {
        if ((!rule.prefix || prefix == QLatin1String(rule.prefix)) && orig == QLatin1String(rule.orig))
            return &rule;
    }
    return nullptr;
}

QString text(const QSqlQuery &q, int column)
{
    // A null column reads as an empty string.
    return q.value(column).toString().trimmed();
}

// A row the database refused while the run was written back.
class RowRefused : public std::runtime_error {
public:
    // what() is a fixed text; the database's own message travels in message() so it can reach the
    // error box.
    explicit RowRefused(QString message) : std::runtime_error("row refused"), m_message(std::move(message)) {}
    const QString &message() const { return m_message; }

private:
    QString m_message;
};

// Keeps the refusals of the write-back for the run's one error message: the
// rows are rolled back together, so one box tells it.
class RefusalRecorder : public Interaction {
public:
    void message(const QString &text, const QString &, Icon) override { texts << text; }
    // Questions get their default button at once, so the write-back asks nothing of the user.
    Button question(const QString &, const QString &, int, Button defaultButton) override { return defaultButton; }
    void progress(int, int, const QString &) override {}
    bool cancelled() override { return false; }

    QStringList texts;
};

} // namespace

// One row of a groups statement: the month, the account's first four digits, the origin or mark,
// and the summed value.
struct PatrimonyIncorporation::Group {
    int month = 0;
    QString prefix;
    QString orig;
    Money total;
};

// What one run builds in memory before writing it back.
struct PatrimonyIncorporation::Run {
    // routine is built from writer, chart and histories, so those members must stay declared
    // before it; declaration order, not this list, decides when each is constructed.
    Run(Database &db, Interaction &ui, Kind kind, int year)
        : kind(kind), ie(kind == Kind::Aquisicoes ? AcquisitionKind : WriteOffKind), year(year), writer(db),
          chart(ChartOfAccounts::load(db)), routine(writer, chart, histories, ui)
    {
        writer.resetCounter();
        // A good whose account the chart lacks goes without account and silently.
        routine.setWarnMissingAccount(false);
    }

    void line(const QDate &date, const QString &balco, const char *column, Money amount, const QString &history, int imp)
    {
        // Date and block are set on the routine before every line, so a line never takes those of
        // the previous call.
        routine.setDate(date);
        routine.setBlock(imp);
        routine.salva_condia_HIST(Link, Link, balco, QString::fromLatin1(column), ie, amount, history);
    }

    // The system's header row of a posting date, once per date.
    void header(const QDate &date, int system)
    {
        // The set is keyed by system and date, so a repeated pair returns here. For example, ten
        // goods from March give a single system-3 header on the March posting date.
        if (!headers.insert({system, date}).second)
            return;
        routine.setDate(date);
        routine.setBlock(system == 3 ? PatrimonialBlock : EconomicBlock);
        JournalRow &row = routine.header(ie, system);
        row.vingrupo = Link;
        row.vincodigo = Link;
        row.seq = 1;
    }

    QDate date(int month) const { return postingDate(month, year); }

    Kind kind;
    int ie;
    int year;
    JournalWriter writer;
    ChartOfAccounts chart;
    StandardHistories histories;
    PostingRoutine routine;
    std::set<std::pair<int, QDate>> headers;
};

PatrimonyIncorporation::PatrimonyIncorporation(Database &db, Interaction &ui) : m_db(db), m_ui(ui) {}

PatrimonyIncorporation::~PatrimonyIncorporation() = default;

QDate PatrimonyIncorporation::postingDate(int month, int year)
{
    const int last = CommonRoutines::ultimo_dia_mes(month, year);
    // The day is ultimo_dia_mes's result, one less in December; if that gives 31 for December, the
    // date is 30 December.
    return QDate(year, month, month == 12 ? last - 1 : last);
}

QString PatrimonyIncorporation::origemText(const QString &orig)
{
    if (orig == u"C")
        return QStringLiteral("COMPRA");
    if (orig == u"D")
        return QStringLiteral("DOAÇÃO");
    // Any origin other than C or D has no text.
    return {};
}

QString PatrimonyIncorporation::noAcquisitionText(int year)
{
    return QStringLiteral("Não foram encontrados cadastros patrimoniais efetuados no ano de %1 !").arg(year);
}

QString PatrimonyIncorporation::noWriteOffText(int year)
{
    return QStringLiteral("Não foram encontrados Movimento de Baixas patrimoniais efetuados no ano de %1 !").arg(year);
}

QString PatrimonyIncorporation::confirmText(Kind kind)
{
    return kind == Kind::Aquisicoes
               ? QStringLiteral("Deseja realmente incorporar ou reincorporar os cadastros patrimoniais do exercício?")
               : QStringLiteral("Deseja realmente incorporar ou reincorporar as baixas patrimoniais do exercício?");
}

QString PatrimonyIncorporation::nothingText()
{
    return QStringLiteral("Nada a processar!!! Cancelado!!!");
}

QString PatrimonyIncorporation::successText(int goods)
{
    return QStringLiteral("Incorporação efetuada com sucesso! Foram Incorporados %1 lançamentos.").arg(goods);
}

QString PatrimonyIncorporation::errorText(const QString &error)
{
    return QStringLiteral("Ocorreram erros durante a incorporação! O seguinte erro ocorreu: ") + error;
}

Money PatrimonyIncorporation::grandTotal() const
{
    Money total;
    for (const auto &s : m_summary)
        total += s.total;
    return total;
}

int PatrimonyIncorporation::fiscalYear()
{
    return Entity::load(m_db).fiscalYear();
}

// In incorporar this runs before the posting transaction opens, and choose runs it before loading
// the lists.
void PatrimonyIncorporation::prepare(Kind kind)
{
    if (kind == Kind::Aquisicoes) {
        // Goods without an origin count as purchases, so they fall under the 'C' rules.
        m_db.exec(QStringLiteral("UPDATE CADPAT SET ORIG='C' WHERE ORIG IS NULL"));
        return;
    }
    // The patrimony module's databases may predate the mark.
    if (!m_db.columnExists(QStringLiteral("MOVBEM"), QStringLiteral("INCORPA")))
        m_db.exec(QStringLiteral("ALTER TABLE MOVBEM ADD INCORPA VARCHAR(1)"));
    // Movements without a mark become 'D', which the marked queries and writeOffGroups then
    // select.
    m_db.exec(QStringLiteral("UPDATE MOVBEM SET INCORPA='D' WHERE INCORPA IS NULL"));
}

void PatrimonyIncorporation::choose(Kind kind)
{
    // incorporar reads m_kind, so choose must run first; without it a run falls back to
    // write-offs.
    m_kind = kind;
    m_year = fiscalYear();
    prepare(kind);
    load(kind, false);
    if (m_goods.empty())
        m_ui.message(kind == Kind::Aquisicoes ? noAcquisitionText(m_year) : noWriteOffText(m_year),
                     QString::fromUtf8(AttentionCaption), Interaction::Icon::Warning);
}

std::vector<PatrimonyIncorporation::Good> PatrimonyIncorporation::readGoods(Kind kind, bool marked)
{
    // m_year must already be set, by choose or by incorporar.
    QSqlQuery q = m_db.query(kind == Kind::Aquisicoes ? acquisitionGoods : writeOffGoods(marked), {m_year});
    std::vector<Good> goods;
    while (q.next()) {
        Good g;
        g.discr = text(q, 0);
        g.chapa = q.value(1).toInt();
        g.datae = q.value(2).toDate();
        g.balco = text(q, 3);
        g.vato3 = Money::fromVariant(q.value(4), 2);
        g.nota = text(q, 5);
        g.codlo = text(q, 6);
        g.desdo = text(q, 7);
        // codif and quan1 keep the Good's defaults when their column is null.
        if (!q.value(8).isNull())
            g.codif = q.value(8).toInt();
        if (!q.value(9).isNull())
            g.quan1 = Money::fromVariant(q.value(9), 2);
        g.requi = text(q, 10);
        g.orig = text(q, 11);
        goods.push_back(std::move(g));
    }
    return goods;
}

void PatrimonyIncorporation::load(Kind kind, bool marked)
{
    m_goods = readGoods(kind, marked);
    m_summary.clear();
    QSqlQuery q = m_db.query(kind == Kind::Aquisicoes ? acquisitionSummary : writeOffSummary(marked), {m_year});
    while (q.next())
        m_summary.push_back({text(q, 0), text(q, 1), text(q, 2), Money::fromVariant(q.value(3), 2)});
}

std::vector<PatrimonyIncorporation::Group> PatrimonyIncorporation::readGroups(Kind kind)
{
    QSqlQuery q = m_db.query(kind == Kind::Aquisicoes ? acquisitionGroups : writeOffGroups, {m_year});
    std::vector<Group> groups;
    while (q.next())
        groups.push_back({q.value(0).toInt(), text(q, 1), text(q, 2), Money::fromVariant(q.value(3), 2)});
    return groups;
}

PatrimonyIncorporation::Outcome PatrimonyIncorporation::incorporar()
{
    // The lambda reports the error, then reloads the lists; if even that read fails, both lists
    // are emptied.
    const Kind kind = m_kind.value_or(Kind::Baixas);
    const auto failed = [&](const QString &error) {
        m_ui.message(errorText(error), QString::fromUtf8(AttentionCaption), Interaction::Icon::Information);
        // The lists show what the database holds; when it cannot be read they go empty.
        try {
            load(kind, false);
        } catch (const DbError &) {
            m_goods.clear();
            m_summary.clear();
        }
        return Outcome::Failed;
    };
    const std::optional<JobLock> lock = JobLock::acquire(m_db, QString::fromUtf8(JobName), m_ui);
    if (!lock)
        return Outcome::Failed;
    try {
        m_year = fiscalYear();
        prepare(kind);
        // For write-offs the lists are reloaded with the 'D' filter before asking, so they show
        // what the run will read.
        if (kind == Kind::Baixas)
            load(kind, true);
    } catch (const DbError &e) {
        return failed(e.driverText());
    }
    if (m_ui.question(confirmText(kind), QString::fromUtf8(ConfirmCaption),
                      Interaction::Button::Yes | Interaction::Button::No,
                      Interaction::Button::No) != Interaction::Button::Yes)
        return Outcome::NotConfirmed;

    try {
        TransactionGuard tx(m_db);
        Run run(m_db, m_ui, kind, m_year);
        // Deleting every row of this entry kind first is what lets a second run reincorporate
        // instead of adding twice.
        m_db.exec(QStringLiteral("DELETE FROM CONDIA WHERE IE=%1").arg(run.ie));
        const std::vector<Good> goods = readGoods(kind, true);
        if (goods.empty()) {
            // Committing here keeps the deletion, so a rerun with nothing to post leaves no rows
            // of this kind.
            tx.commit();
            m_ui.message(nothingText(), {}, Interaction::Icon::Information);
            return Outcome::NothingToProcess;
        }
        post(run, goods);
        write(run);
        tx.commit();
        // The reported count is the number of goods read, one patrimonial line each, not the
        // number of rows written.
        m_incorporated = int(goods.size());
    } catch (const RowRefused &e) {
        return failed(e.message());
    } catch (const DbError &e) {
        return failed(e.driverText());
    } catch (const std::exception &e) {
        return failed(QString::fromLocal8Bit(e.what()));
    }
    // The lists, reloaded without the filter, and the renumbering come after the commit, outside
    // the transaction.
    load(kind, false);
    m_ui.message(successText(m_incorporated), {}, Interaction::Icon::Information);
    renumber();
    return Outcome::Incorporated;
}

void PatrimonyIncorporation::post(Run &run, const std::vector<Good> &goods)
{
    // The patrimonial lines are built before the economic ones, all into the same writer.
    postPatrimonial(run, goods);
    if (run.kind == Kind::Aquisicoes)
        postAcquisitionGroups(run);
    else
        postWriteOffGroups(run);
}

// One line per good in the list's order; the goods of a month that follow one
// another are balanced by one total on 391101, written when the month changes.
void PatrimonyIncorporation::postPatrimonial(Run &run, const std::vector<Good> &goods)
{
    const bool acquisition = run.kind == Kind::Aquisicoes;
    // Acquisitions debit each good and credit the month total; write-offs do the reverse.
    const char *goodColumn = acquisition ? "debit" : "credi";
    const char *totalColumn = acquisition ? "credi" : "debit";
    const QString totalText = acquisition ? QStringLiteral("Incorporação no Mes.") : QStringLiteral("Desincorporação no Mes.");
    const int count = int(goods.size());
    m_ui.progress(0, count);

    Money monthTotal;
    QDate previous;
    for (int i = 0; i < count; ++i) {
        const Good &good = goods[std::size_t(i)];
        const QDate date = run.date(good.datae.month());
        // Only a change from one good to the next closes a month. Write-offs are ordered by
        // payment date first, so a month may come back and get a second total. For example, goods
        // of 100 and 50 in January and 30 in February give a 150 credit dated January and, after
        // the loop, a 30 credit dated February.
        if (previous.isValid() && previous.month() != date.month()) {
            if (!monthTotal.isZero())
                run.line(previous, PatrimonialTotal, totalColumn, monthTotal, totalText, PatrimonialBlock);
            monthTotal = Money();
        }
        run.line(date, good.balco, goodColumn, good.vato3, good.discr, PatrimonialBlock);
        run.header(date, 3);
        monthTotal += good.vato3;
        previous = date;
        m_ui.progress(i + 1, count);
    }
    if (!monthTotal.isZero())
        run.line(previous, PatrimonialTotal, totalColumn, monthTotal, totalText, PatrimonialBlock);
}

// One pair per month, account group and origin: the group's economic account
// against 491101.
void PatrimonyIncorporation::postAcquisitionGroups(Run &run)
{
    for (const Group &group : readGroups(run.kind)) {
        // Groups whose total is zero or negative post nothing, not even a header.
        if (group.total <= Money())
            continue;
        const QDate date = run.date(group.month);
        run.header(date, 4);
        const EconomicRule *rule = acquisitionRule(group.prefix, group.orig);
        QString history;
        // Example: March, prefix 3311, origin C, total 500 gives a 500 debit on 412101, "Aquisição
        // de Bens Móveis.", against a 500 credit on 491101, both in block 601 on the March posting
        // date.
        if (rule) {
            history = QString::fromUtf8(rule->history);
            run.line(date, QString::fromLatin1(rule->account), "debit", group.total, history, EconomicBlock);
        } else {
            // No rule places the group: the amount is posted without account and
            // the user is told which prefix it was.
            run.routine.setDate(date);
            run.routine.setBlock(EconomicBlock);
            // The warning is switched on for this one call only, so the run otherwise stays silent
            // about missing accounts. history stays empty here, and so does the counterpart's.
            run.routine.setWarnMissingAccount(true);
            run.routine.salva_condia_HIST(Link, Link, PostingRoutine::Unmapped{group.prefix}, QStringLiteral("debit"),
                                          run.ie, group.total, history);
            run.routine.setWarnMissingAccount(false);
        }
        // The counterpart's seq is overwritten with that of the line just written, so both halves
        // of the pair carry one number.
        const auto pairSeq = run.writer.pending().back().seq;
        run.line(date, EconomicTotal, "credi", group.total, history, EconomicBlock);
        run.writer.pending().back().seq = pairSeq;
    }
}

// Each group's write-off on 441103; the month's groups together against 491101.
void PatrimonyIncorporation::postWriteOffGroups(Run &run)
{
    const QString history = QStringLiteral("Desincorporação de Bens");
    const QString monthText = QStringLiteral("Desincorporação no Mes.");
    Money monthTotal;
    QDate previous;
    for (const Group &group : readGroups(run.kind)) {
        if (group.total <= Money())
            continue;
        const QDate date = run.date(group.month);
        run.header(date, 4);
        run.line(date, QStringLiteral("441103"), "credi", group.total, history, EconomicBlock);
        // The previous month's total is written after the new month's first line, and dated in the
        // previous month. Only positive totals are ever added, so when previous is valid
        // monthTotal is above zero. For example, January groups of 100 and 50 and a February group
        // of 30 give credits of 100, 50 and 30, then a 150 debit dated January, and finally a 30
        // debit dated February.
        if (previous.isValid() && previous != date) {
            run.line(previous, EconomicTotal, "debit", monthTotal, monthText, EconomicBlock);
            monthTotal = Money();
        }
        monthTotal += group.total;
        previous = date;
    }
    if (!monthTotal.isZero())
        run.line(previous, EconomicTotal, "debit", monthTotal, monthText, EconomicBlock);
}

void PatrimonyIncorporation::write(Run &run)
{
    RefusalRecorder refusals;
    // flushWhole reports through the recorder; only its first refusal reaches the error box, and
    // an empty text if none was recorded.
    if (!run.writer.flushWhole(refusals))
        throw RowRefused(refusals.texts.value(0));
}

void PatrimonyIncorporation::renumber()
{
    JournalStore journal(m_db);
    RoutineMaintenance maintenance(m_db, journal, m_ui);
    // Without a progress callback, a no-op stands in so organizar can always call one.
    maintenance.organizar(m_renumberingProgress ? m_renumberingProgress : [](int, int, int) {});
}
