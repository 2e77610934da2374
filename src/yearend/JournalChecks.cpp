/*
 * Runs nine consistency checks on the journal CONDIA up to the closing date stored in FINAL. The
 * journal is compared with the chart, with the expenditure, payment and revenue ledgers, and with
 * its own totals. run refuses to start without opening rows (kinds 1 to 3) and routine rows (kinds
 * 7 to 10). It then empties ERDIARIO, runs each check through its guarded wrapper and passes each
 * status to the caller's Mark. Findings collect in m_findings in run order, and thrown errors go
 * to m_failures. write stores the findings in one transaction, and stored reads them back in the
 * same order.
 */
#include "yearend/JournalChecks.h"

#include "data/CommonRoutines.h"
#include "data/Database.h"
#include "data/GeneralError.h"
#include "data/Interaction.h"
#include "data/TransactionGuard.h"
#include "routine/RdClause.h"

#include <QSqlRecord>
#include <exception>
#include <stdexcept>

namespace {

QString text(const QSqlQuery &q, const char *column)
{
    // Every text read by column name is trimmed of its padding.
    return q.value(QLatin1String(column)).toString().trimmed();
}

QString right12(const QString &amount)
{
    return CommonRoutines::alinha_direita(amount, 12);
}

Money abs(Money m)
{
    // Flips the sign of negative amounts, so printed differences carry no sign.
    return m < Money() ? -m : m;
}

} // namespace

JournalChecks::JournalChecks(Database &db, Interaction &ui) : m_db(db), m_ui(ui) {}

QString JournalChecks::caption(Check check)
{
    switch (check) {
    case Check::LancaContra:
        return QStringLiteral("Calculando Lançamentos e Contra Partida ....................................................");
    case Check::ContaCadastrada:
        return QStringLiteral("Checando contas não cadastradas no plano de contas ..................................");
    case Check::DespesaPaga:
        return QStringLiteral("Checando despesa paga BALANCETE/DIÁRIO .............................................");
    case Check::DespesaEmpenhada:
        return QStringLiteral("Checando despesa empenhada BALANCETE/DIÁRIO ....................................");
    case Check::ContaTitulo:
        return QStringLiteral("Checando lançamentos em Títulos ...............................................................");
    case Check::ReceitaArrecadada:
        return QStringLiteral("Checando receita mensal arrecada BALANCETE/DIÁRIO ...............................");
    case Check::VariacaoPatrimonial:
        return QStringLiteral("Checando variações Patrimoniais .................................................................");
    case Check::Suplementacoes:
        return QStringLiteral("Checando suplementações lançadas nas fichas .............................................");
    case Check::ContasNegativas:
        return QStringLiteral("Checando contas negativas e discriminação das Alienações ...........................");
    }
    return {};
}

QString JournalChecks::statusText(int status)
{
    switch (status) {
    case Clean:
        return QStringLiteral("OK");
    case Found:
        return QStringLiteral("ERRO ENCONTRADO");
    case Failed:
        return QStringLiteral("FALHA DO SISTEMA");
    default:
        return {};
    }
}

QString JournalChecks::monthName(int month)
{
    static const QStringList names = {QStringLiteral("Janeiro"),  QStringLiteral("Fevereiro"), QStringLiteral("Março"),
                                      QStringLiteral("Abril"),    QStringLiteral("Maio"),      QStringLiteral("Junho"),
                                      QStringLiteral("Julho"),    QStringLiteral("Agosto"),    QStringLiteral("Setembro"),
                                      QStringLiteral("Outubro"),  QStringLiteral("Novembro"),  QStringLiteral("Dezembro")};
    // Months outside 1 to 12 give empty text.
    return month >= 1 && month <= 12 ? names.at(month - 1) : QString();
}

QString JournalChecks::plain(Money amount)
{
    // Rounded to two places and written with a decimal comma, as used in the month comparisons.
    return amount.rounded(2).toSql(2).replace(u'.', u',');
}

QString JournalChecks::grouped(Money amount)
{
    return amount.rounded(2).toBr();
}

// Four decimals with trailing zeros and any trailing point removed: 12.5000 gives "12,5" and
// 7.0000 gives "7".
QString JournalChecks::bare(Money amount)
{
    QString t = amount.toSql(4);
    while (t.endsWith(u'0'))
        t.chop(1);
    if (t.endsWith(u'.'))
        t.chop(1);
    return t.replace(u'.', u',');
}

// ---- the run ----

bool JournalChecks::hasRows(const QString &sql)
{
    QSqlQuery q = m_db.query(sql);
    // Only whether a first row exists is checked.
    return q.next();
}

bool JournalChecks::run(const Mark &mark)
{
    // Without opening rows or routine rows the run stops before ERDIARIO is touched, so the
    // previous findings stay stored.
    if (!hasRows(QStringLiteral("select * from condia where ie=1 or ie=2 or ie=3"))) {
        m_ui.message(noOpeningMessage(), GeneralError::caption(), Interaction::Icon::Information);
        return false;
    }
    if (!hasRows(QStringLiteral("select * from condia where ie=7 or ie=8 or ie=9 or ie=10"))) {
        m_ui.message(noRoutineMessage(), GeneralError::caption(), Interaction::Icon::Information);
        return false;
    }
    {
        // ERDIARIO is emptied in its own committed transaction, apart from the one that writes the
        // new findings.
        TransactionGuard tx(m_db);
        m_db.exec(QStringLiteral("DELETE FROM ERDIARIO"));
        tx.commit();
    }
    // Both lists start empty, so each run reports only its own findings.
    m_findings.clear();
    m_failures.clear();
    for (Check check : checks) {
        const int status = runCheck(check);
        // The mark is optional, and every check runs whatever the status of the one before.
        if (mark)
            mark(check, status);
    }
    write();
    return true;
}

int JournalChecks::runCheck(Check check)
{
    switch (check) {
    case Check::LancaContra:
        return lanca_contra();
    case Check::ContaCadastrada:
        return conta_cadastrada();
    case Check::DespesaPaga:
        return despesa_paga();
    case Check::DespesaEmpenhada:
        return despesa_EMPENHADA();
    case Check::ContaTitulo:
        return conta_titulo();
    case Check::ReceitaArrecadada:
        return receita_ARRECADADA();
    case Check::VariacaoPatrimonial:
        return VARIACAO_PATRIMONIAL();
    case Check::Suplementacoes:
        return SUPLEMENTACOES();
    case Check::ContasNegativas:
        return CONTAS_NEGATIVAS();
    }
    // Reached only for a Check value outside the nine.
    return Failed;
}

int JournalChecks::guarded(Check check, Body body)
{
    try {
        // Findings the body added before throwing stay in m_findings and are still written.
        return (this->*body)();
    } catch (const DbError &e) {
        // The failure text keeps the driver message with the failing statement in brackets.
        m_failures.insert(check, e.driverText() + QStringLiteral(" [") + e.statement() + u']');
    } catch (const std::exception &e) {
        m_failures.insert(check, QString::fromUtf8(e.what()));
    }
    return Failed;
}

int JournalChecks::lanca_contra() { return guarded(Check::LancaContra, &JournalChecks::lancaContra); }
int JournalChecks::conta_cadastrada() { return guarded(Check::ContaCadastrada, &JournalChecks::contaCadastrada); }
int JournalChecks::despesa_paga() { return guarded(Check::DespesaPaga, &JournalChecks::despesaPaga); }
int JournalChecks::despesa_EMPENHADA() { return guarded(Check::DespesaEmpenhada, &JournalChecks::despesaEmpenhada); }
int JournalChecks::conta_titulo() { return guarded(Check::ContaTitulo, &JournalChecks::contaTitulo); }
int JournalChecks::receita_ARRECADADA() { return guarded(Check::ReceitaArrecadada, &JournalChecks::receitaArrecadada); }
int JournalChecks::VARIACAO_PATRIMONIAL() { return guarded(Check::VariacaoPatrimonial, &JournalChecks::variacaoPatrimonial); }
int JournalChecks::SUPLEMENTACOES() { return guarded(Check::Suplementacoes, &JournalChecks::suplementacoes); }
int JournalChecks::CONTAS_NEGATIVAS() { return guarded(Check::ContasNegativas, &JournalChecks::contasNegativas); }

// ---- helpers ----

QDate JournalChecks::closingDate()
{
    QSqlQuery q = m_db.query(QStringLiteral("select DATA from FINAL"));
    const QString data = q.next() ? q.value(0).toString().trimmed() : QString();
    const QDate date = QDate::fromString(data, QStringLiteral("dd/MM/yyyy"));
    // A FINAL without a valid dd/MM/yyyy date makes every check that needs the date fail through
    // guarded.
    if (!date.isValid())
        throw std::runtime_error("FINAL sem a data da finalização do diário");
    return date;
}

QString JournalChecks::sqlDate(const QDate &date)
{
    // Dates go into SQL literals month first.
    return date.toString(QStringLiteral("MM/dd/yyyy"));
}

Money JournalChecks::amount(const QString &sql)
{
    return Money::fromVariant(m_db.scalar(sql), 2);
}

QList<int> JournalChecks::months(const QString &sql)
{
    QList<int> list;
    // " order by 1" is appended, so sql must end where an ORDER BY can follow. Null months are
    // skipped.
    QSqlQuery q = m_db.query(sql + QStringLiteral(" order by 1"));
    while (q.next()) {
        if (!q.value(0).isNull())
            list.append(q.value(0).toInt());
    }
    return list;
}

void JournalChecks::add(const QString &descr, std::optional<int> de, std::optional<int> ate)
{
    m_findings.append({descr, de, ate});
}

void JournalChecks::addOnce(bool &headed, const QString &heading)
{
    // The heading is added before the first line of a section and never again.
    if (!headed)
        add(heading);
    headed = true;
}

int JournalChecks::monthly(const QString &heading, const QList<int> &monthList, const std::function<Money(int)> &balancete,
                           const std::function<Money(int)> &journal)
{
    bool headed = false;
    for (int month : monthList) {
        const Money b = balancete(month);
        const Money j = journal(month);
        // Months with equal amounts add nothing, so the heading appears only with the first
        // differing month.
        if (b == j)
            continue;
        addOnce(headed, heading);
        add(QStringLiteral("     ") + monthName(month) + QStringLiteral(" Balanc: ") + plain(b) + QStringLiteral(" Diario:") +
            plain(j));
    }
    return headed ? Found : Clean;
}

int JournalChecks::rowLines(const QString &heading, const QString &prefix, const QString &sql)
{
    bool headed = false;
    QSqlQuery q = m_db.query(sql);
    while (q.next()) {
        addOnce(headed, heading);
        // The row's SEQ is both ends of the finding's range; a null SEQ leaves both ends unset.
        const QVariant seq = q.value(QStringLiteral("SEQ"));
        add(prefix + text(q, "SEQ") + QStringLiteral("  Conta:") + text(q, "BALCO") + QStringLiteral("  Tit:") +
                text(q, "TITCO") + QStringLiteral("  Discr:") + text(q, "DISCRI"),
            seq.isNull() ? std::nullopt : std::optional<int>(seq.toInt()),
            seq.isNull() ? std::nullopt : std::optional<int>(seq.toInt()));
    }
    return headed ? Found : Clean;
}

void JournalChecks::write()
{
    TransactionGuard tx(m_db);
    QSqlQuery insert = m_db.prepare(QStringLiteral("INSERT INTO ERDIARIO (DESCR, DE, ATE, ORDEM) VALUES (?, ?, ?, ?)"));
    // An Int-typed null, used for a finding without a range.
    const QVariant none(QMetaType(QMetaType::Int));
    int order = 0;
    for (const Finding &f : std::as_const(m_findings))
        Database::execPrepared(insert, {f.descr.left(250), f.de ? QVariant(*f.de) : none, f.ate ? QVariant(*f.ate) : none, ++order});
    tx.commit();
}

QList<JournalChecks::Finding> JournalChecks::stored(Database &db)
{
    // Static, so it can read the findings without a run; a null DE or ATE stays unset.
    QList<Finding> list;
    QSqlQuery q = db.query(QStringLiteral("SELECT DESCR, DE, ATE FROM ERDIARIO ORDER BY ORDEM"));
    while (q.next()) {
        Finding f;
        f.descr = q.value(0).toString();
        if (!q.value(1).isNull())
            f.de = q.value(1).toInt();
        if (!q.value(2).isNull())
            f.ate = q.value(2).toInt();
        list.append(f);
    }
    return list;
}

std::optional<QDate> JournalChecks::lastClosingDate(Database &db)
{
    // The latest date of any row of kinds 34 to 36; with no such row the result is nothing.
    const QVariant v = db.scalar(QStringLiteral("select max(datae) as datae from condia where ie=34 or ie=35 or ie=36"));
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    return v.toDate();
}

// ---- the nine checks ----

// Every run of rows with the same IMP, in journal order, must balance.
int JournalChecks::lancaContra()
{
    const QString date = sqlDate(closingDate());
    // Takes rows up to the closing date in date, kind, IMP and SEQ order. A block is a run of
    // consecutive rows with the same trimmed IMP.
    QSqlQuery q = m_db.query(QStringLiteral("select SEQ, IMP, DEBIT, CREDI from condia where DATAE<='") + date +
                             QStringLiteral("' order by datae, ie, imp,seq"));
    bool headed = false;
    bool open = false;
    QString imp;
    int first = 0, last = 0;
    Money debit, credit;
    const auto closeBlock = [&] {
        // A balanced block adds nothing, and the open flag keeps the call made before the first
        // row from reporting.
        if (!open || debit == credit)
            return;
        addOnce(headed, QStringLiteral("* DIFERENCAS ENCONTRADAS ENTRE LANÇAMENTOS E CONTRA PARTIDA..."));
        const QString side = debit > credit ? QStringLiteral(" de débito sem contra partida do registro ")
                                            : QStringLiteral(" de crédito sem contra partida do registro ");
        // A block with debits of 100 and credits of 60 reports 40 on the debit side, from its
        // first SEQ to its last.
        add(QStringLiteral("     Diferença de ") + grouped(abs(debit - credit)) + side + QString::number(first) +
                QStringLiteral(" ate ") + QString::number(last),
            first, last);
    };
    // Column positions are looked up once rather than for each row.
    const int seqColumn = q.record().indexOf(QStringLiteral("SEQ"));
    const int impColumn = q.record().indexOf(QStringLiteral("IMP"));
    const int debitColumn = q.record().indexOf(QStringLiteral("DEBIT"));
    const int creditColumn = q.record().indexOf(QStringLiteral("CREDI"));
    while (q.next()) {
        const QString rowImp = q.value(impColumn).toString().trimmed();
        const int seq = q.value(seqColumn).toInt();
        // A change of IMP closes the previous block and opens one at this row. An IMP that comes
        // back after another starts a separate block.
        if (!open || rowImp != imp) {
            closeBlock();
            open = true;
            imp = rowImp;
            first = seq;
            debit = credit = Money();
        }
        last = seq;
        debit += Money::fromVariant(q.value(debitColumn), 2);
        credit += Money::fromVariant(q.value(creditColumn), 2);
    }
    // The last block has no following row to close it.
    closeBlock();
    return headed ? Found : Clean;
}

int JournalChecks::contaCadastrada()
{
    const QString prefix = QStringLiteral("       Registro:");
    // Rows with a non-empty account missing from the chart form one section. Rows with neither
    // account nor title form another.
    const int missing = rowLines(QStringLiteral("* CONTAS NÃO ENCONTRADAS NO PLANO DE CONTAS..."), prefix,
                                 QStringLiteral("select * from condia where not balco='' and balco not in (select balco from "
                                                "conpla) order by datae, ie, imp,seq"));
    const int invalid = rowLines(QStringLiteral("* CONTAS INVÁLIDAS..."), prefix,
                                 QStringLiteral("select * from condia where (balco='' or balco is null) AND TITCO IS NULL order "
                                                "by datae, ie, imp,seq"));
    // Both sections run even when the first one finds something.
    return missing == Found || invalid == Found ? Found : Clean;
}

int JournalChecks::despesaPaga()
{
    const QString date = sqlDate(closingDate());
    // The months come from payments up to the closing date. Each month's sums on both sides have
    // no date limit, only the month number.
    return monthly(
        QStringLiteral("* DESPESA MENSAL PAGA BALANCETE/DIÁRIO..."),
        months(QStringLiteral("select distinct extract(month from dtpag) as mes from viewvapag  inner join desdis on "
                              "desdis.ficha=viewvapag.ficha where Desdis.extra='N' and viewvapag.dtpag is not null and "
                              "VIEWVAPAG.DTPAG<='") +
               date + u'\''),
        [this](int month) {
            return amount(QStringLiteral("select CAST(sum(vapag) AS DOUBLE PRECISION) as vapag from viewvapag inner join desdis on "
                                         "desdis.ficha=viewvapag.ficha where  desdis.extra='N' and extract(month from "
                                         "viewvapag.dtpag)=") +
                          QString::number(month));
        },
        [this](int month) {
            // The journal side is the month's kind-13 debits to 242101.
            return amount(QStringLiteral("select CAST(sum(debit) AS DOUBLE PRECISION) as vapag from condia where ie=13 and "
                                         "balco='242101' and extract(month from datae)=") +
                          QString::number(month));
        });
}

int JournalChecks::despesaEmpenhada()
{
    const QString date = sqlDate(closingDate());
    // The RdClause condition on DESPES narrows the ledger side of every month.
    const QString rd = RdClause::clause(RdClause::leavesOut(m_db), QStringLiteral("DESPES"));
    return monthly(
        QStringLiteral("* DESPESA MENSAL EMPENHADA BALANCETE/DIÁRIO...(163101)"),
        months(QStringLiteral("select distinct extract(month from despes.datae) as mes from despes INNER join desdis on "
                              "desdis.ficha=despes.ficha where desdis.extra='N' and datae is not null and DESPES.DATAE<='") +
               date + u'\''),
        [this, rd](int month) {
            return amount(QStringLiteral("select CAST(sum(vadem) AS DOUBLE PRECISION) as vadem from despes INNER join desdis on "
                                         "desdis.ficha=despes.ficha where desdis.extra='N' ") +
                          rd + QStringLiteral(" and ") + QStringLiteral("extract(month from despes.datae)=") +
                          QString::number(month));
        },
        [this](int month) {
            // The journal side is credits minus debits on 163101, leaving out the closing kinds
            // 34, 35 and 36.
            const QString tail = QStringLiteral(" from condia where balco like '163101' and extract(month from datae)=") +
                                 QString::number(month) + QStringLiteral(" and ie<>34 and ie<>35 and ie<>36");
            return amount(QStringLiteral("select CAST(sum(credi) AS DOUBLE PRECISION) as credi") + tail) -
                   amount(QStringLiteral("select CAST(sum(debit) AS DOUBLE PRECISION) as debit") + tail);
        });
}

int JournalChecks::contaTitulo()
{
    // Any row whose account code ends in 00 is reported.
    return rowLines(QStringLiteral("* LANÇAMENTOS EFETUADOS INCORRETAMENTE EM TÍTULOS..."), QStringLiteral("      Registro:"),
                    QStringLiteral("select * from condia where balco<>'' and balco like '%00' order by datae, ie, imp,seq"));
}

int JournalChecks::receitaArrecadada()
{
    const QString date = sqlDate(closingDate());
    return monthly(
        QStringLiteral("* RECEITA MENSAL ARRECADADA BALANCETE/DIÁRIO..."),
        months(QStringLiteral("select distinct extract(month from RECEIT.dtlan) as mes from receit INNER JOIN RECDIS ON "
                              "RECDIS.FICHA=RECEIT.FICHA where  RECDIS.EXTRA='N' and RECEIT.dtlan is not null and "
                              "receit.dtlan<='") +
               date + u'\''),
        [this](int month) {
            const QString m = QString::number(month);
            // The ledger side adds the non-extra revenue and the extra revenue booked on 3236 and
            // 3237 accounts.
            return amount(QStringLiteral("select CAST(sum(varec) AS DOUBLE PRECISION) as varec from receit INNER join recdis on "
                                         "recdis.ficha=receit.ficha where recdis.extra='N' and extract(month from receit.dtlan)=") +
                          m) +
                   amount(QStringLiteral("select CAST(sum(varec) AS DOUBLE PRECISION) as varec from receit INNER join recdis on "
                                         "recdis.ficha=receit.ficha where recdis.extra='S' and (BALCO LIKE '3236%' OR BALCO LIKE "
                                         "'3237%') AND extract(month from receit.dtlan)=") +
                          m);
        },
        [this](int month) {
            // Compared with the debits on 153101 outside kind 36.
            return amount(QStringLiteral("select CAST(sum(debit) AS DOUBLE PRECISION) as varec from condia where balco='153101' and "
                                         "ie<>36 and extract(month from datae)=") +
                          QString::number(month));
        });
}

int JournalChecks::variacaoPatrimonial()
{
    const QString date = sqlDate(closingDate());
    // Each sum covers one column of one account up to the closing date.
    const auto sum = [&](const char *column, const char *balco) {
        const QString c = QLatin1String(column);
        return amount(QStringLiteral("select CAST(sum(%1) AS DOUBLE PRECISION) as %1 from condia where balco='%2'  and DATAE<='")
                          .arg(c, QLatin1String(balco)) +
                      date + u'\'');
    };
    const Money d3 = sum("debit", "391101"), c3 = sum("credi", "391101");
    const Money d4 = sum("debit", "491101"), c4 = sum("credi", "491101");
    // Clean when both accounts balance, or when they differ by the same amount on both sides. For
    // example, debits of 100 and 150 with credits of 80 and 130 give 50 each way.
    if (c4 == d4 && c3 == d3)
        return Clean;
    if (d4 - d3 == c4 - c3)
        return Clean;
    add(QStringLiteral("* RESUMO DAS VARIAÇÕES PATRIMONIAS  ..."));
    add(QStringLiteral("    SISTEMA                      Debito       Credito     Diferença"));
    // Each row prints the 391101 amount, the 491101 amount and their absolute difference; the
    // first row uses debits and the second uses credits.
    add(QStringLiteral("         PATRIMONIAL...    ") + right12(plain(d3)) + QStringLiteral("  ") + right12(plain(d4)) +
        QStringLiteral("  ") + right12(plain(abs(d3 - d4))));
    add(QStringLiteral("         ECONOMICO.....    ") + right12(plain(c3)) + QStringLiteral("  ") + right12(plain(c4)) +
        QStringLiteral("  ") + right12(plain(abs(c3 - c4))));
    return Found;
}

// Compared only for the P entity, whose monthly run posts every supplementation
// by its kind (161101-161105); for any other entity nothing is found.
int JournalChecks::suplementacoes()
{
    const QString date = sqlDate(closingDate());
    const QString name = m_db.scalar(QStringLiteral("SELECT CLNT1 FROM CADCLI")).toString().trimmed().toUpper();
    // CLNT1 is trimmed and upper-cased, so a lower-case initial also counts.
    if (!name.startsWith(u'P'))
        return Clean;
    // The whole DESDIS allocation, with no date limit.
    const Money dot = amount(QStringLiteral("select CAST(sum(dotac) AS DOUBLE PRECISION) as dotac from desdis"));
    const auto desald = [&](const QString &condition) {
        return amount(QStringLiteral("select CAST(sum(valor) AS DOUBLE PRECISION) as valor from desald where ") + condition +
                      QStringLiteral(" and dtlan<='") + date + u'\'');
    };
    // sa and se are positive DESALD values of kinds 1 and 2. an sums the negative values of kinds
    // below 6, so it is zero or negative.
    const Money sa = desald(QStringLiteral("VALOR>0 and ie=1"));
    const Money se = desald(QStringLiteral("VALOR>0 and ie=2"));
    const Money an = desald(QStringLiteral("VALOR<0 and ie<6"));
    const auto credits = [&](const char *balco) {
        return amount(QStringLiteral("select CAST(sum(credi) AS DOUBLE PRECISION) as credi from condia where balco='%1' and "
                                     "DATAE<='")
                          .arg(QLatin1String(balco)) +
                      date + u'\'');
    };
    const Money j1 = credits("161102"), j2 = credits("151101"), j3 = credits("151102");
    const Money current = sa + se + dot + an;
    // Compares the ledger's current allocation with the allocation plus the 161102 credits. With
    // dot 1000, sa 50, se 30 and an -50, current is 1030, which equals total when j1 is 30.
    const Money total = dot + j1;
    if (total == current)
        return Clean;
    const auto line = [&](const char *label, Money value) { add(QString::fromUtf8(label) + right12(plain(value))); };
    add(QStringLiteral("* SUPLEMENTAÇÕES ..."));
    add(QStringLiteral("   Suplementações lançadas nas fichas "));
    line("     Suplementação por Excesso.......... ", se);
    line("     Suplementação por Anulação......... ", sa);
    line("     Anulações Lançadas ................ ", an);
    line("     Total das Suplementações........... ", sa + se);
    line("     Dotação Atual...................... ", current);
    add(QStringLiteral("   Suplementações lançadas no Diário "));
    line("     Excesso de Arrecadação............. ", j1);
    line("     Reduções Orçamentarias............. ", sa);
    // j2 and j3 are only reported, never compared.
    line("     Total das Suplementações........... ", j2 + j3);
    line("     Total Orçamentario................. ", total);
    return Found;
}

int JournalChecks::contasNegativas()
{
    const QDate date = closingDate();
    int status = Clean;
    // Question marks stand for descriptions still to be filled in; they must be
    // gone by the December closing.
    if (date.month() == 12) {
        status = rowLines(QStringLiteral("* DISCRIMINAÇÃO DOS SEGUINTES REGISTROS PRECISAM SER INFORMADAS..."),
                          QStringLiteral("       Registro:"),
                          QStringLiteral("select * from condia where DISCRI LIKE '%?%' order by datae, ie, imp,seq"));
    }
    bool headed = false;
    QSqlQuery q = m_db.query(
        QStringLiteral("select BALCO,TITCO,SALDO from conpla where balco LIKE '3%' AND  BALCO NOT LIKE '3___00' AND SALDO<0"));
    while (q.next()) {
        addOnce(headed, QStringLiteral("* CONTAS PATRIMONIAIS COM SALDO NEGATIVO PRECISAM SER CORRIGIDAS..."));
        add(QStringLiteral("     CONTA: ") + text(q, "BALCO") + QStringLiteral("  TIT:") + text(q, "TITCO") +
            QStringLiteral("  SALDO:") + bare(Money::fromVariant(q.value(2), 2)));
    }
    // Found when any negative account exists; otherwise the result of the December section, or
    // Clean in other months.
    return headed ? Found : status;
}
