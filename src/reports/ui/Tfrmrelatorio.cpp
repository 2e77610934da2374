/*
 * Builds the journal print dialog for a mode given by name: a date period, a range of record
 * numbers and an optional link. The mode decides which of the two ranges is shown. request() still
 * copies both ranges, with the mode and the link, into a JournalRequest. btnokClick previews the
 * JournalBook built from that request.
 */
#include "reports/ui/Tfrmrelatorio.h"

#include "reports/JournalBook.h"
#include "reports/ui/FieldNavigation.h"
#include "reports/ui/LinkBox.h"
#include "reports/ui/PeriodBox.h"
#include "reports/ui/ReportFields.h"
#include "reports/ui/ReportPreview.h"

#include <QPushButton>

Tfrmrelatorio::Tfrmrelatorio(Database &db, const QString &mode, QWidget *parent)
    : QDialog(parent), m_db(db), m_mode(mode)
{
    setObjectName(QStringLiteral("frmrelatorio"));
    setWindowTitle(QStringLiteral("Impressão do Diário"));
    auto *nav = new FieldNavigation(this);
    m_period = new PeriodBox(QStringLiteral("PERÍODO"), PeriodBox::Kind::Dates, QStringLiteral("Periodo"), nav, this);
    m_records = new PeriodBox(QStringLiteral("REGISTROS"), PeriodBox::Kind::Numbers, QStringLiteral("Registro"), nav, this);
    m_link = new LinkBox(db, QStringLiteral("OPCIONAL - Vinc Receita/Despesa"), false, nav, this);

    QPushButton *ok = ReportFields::stack(this, {m_period, m_records, m_link});

    // Only the RascunhoRegistro mode shows the record range; any other mode name shows the period
    // instead.
    const bool byRecord = JournalRequest::modeFromName(mode) == JournalRequest::Mode::RascunhoRegistro;
    m_period->setVisible(!byRecord);
    m_records->setVisible(byRecord);
    connect(ok, &QPushButton::clicked, this, &Tfrmrelatorio::btnokClick);
}

JournalRequest Tfrmrelatorio::request() const
{
    JournalRequest r;
    // The mode is parsed again from the stored name, so request() and the constructor always agree
    // on it.
    r.mode = JournalRequest::modeFromName(m_mode);
    r.dateFrom = m_period->fromText();
    r.dateTo = m_period->toText();
    // The hidden box's texts are sent too; JournalBook decides which range the mode uses.
    r.seqFrom = m_records->fromText();
    r.seqTo = m_records->toText();
    r.group = m_link->group();
    r.code = m_link->code();
    return r;
}

void Tfrmrelatorio::btnokClick()
{
    const JournalRequest r = request();
    const LinkLines links = LinkLines::forTyped(r.group, r.code, m_link->groupName(), m_link->codeName());
    ReportPreview::run(this, [&] { return JournalBook::make(m_db, r, links); });
}
