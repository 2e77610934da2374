/*
 * A modal preview that owns a Report. It lays out the first page at once and the rest from a
 * zero-interval timer, PagesPerSlice pages per timeout, while the user pages through a PageView
 * inside a scroll area. run() builds the report under a wait cursor and opens the dialog, keeping
 * the same build function as the rebuild. The End key and the last-page button call finishLayout()
 * before they read the page count. Printing and saving either paint the held pages after finishing
 * the layout or, while the report is incomplete and a rebuild exists, stream a fresh build through
 * BookStream.
 */
#include "reports/ui/ReportPreview.h"

#include "data/DbError.h"
#include "reports/BookStream.h"
#include "reports/Report.h"
#include "reports/ReportInputError.h"
#include "reports/ReportPainter.h"
#include "reports/ui/PageView.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Pages laid out per turn of the event loop while the preview is open.
constexpr int PagesPerSlice = 10;

QToolButton *toolButton(QWidget *parent, const QString &name, const QString &text, const QString &tip)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(text);
    b->setToolTip(tip);
    b->setAutoRaise(true);
    b->setMinimumWidth(36);
    return b;
}

// The override cursor is restored when the object leaves scope, also on exceptions. Copying is
// deleted so that each instance restores the cursor exactly once.
struct WaitCursor {
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;
};

} // namespace

ReportPreview::ReportPreview(std::unique_ptr<Report> report, QWidget *parent, Build rebuild)
    : QDialog(parent), m_report(std::move(report)), m_rebuild(std::move(rebuild))
{
    setObjectName(QStringLiteral("ReportPreview"));
    setWindowTitle(QStringLiteral("Visualização - ") + m_report->title());
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint);
    // One page is laid out before the view is built, so the dialog opens with a page to show.
    m_report->layoutSome(1);

    auto *bar = new QHBoxLayout;
    auto *printButton = new QPushButton(QStringLiteral("&Imprimir"), this);
    printButton->setObjectName(QStringLiteral("btnImprimir"));
    auto *pdfButton = new QPushButton(QStringLiteral("&Salvar PDF"), this);
    pdfButton->setObjectName(QStringLiteral("btnPdf"));
    auto *first = toolButton(this, QStringLiteral("btnPrimeira"), QStringLiteral("|<"), QStringLiteral("Primeira página"));
    auto *prev = toolButton(this, QStringLiteral("btnAnterior"), QStringLiteral("<"), QStringLiteral("Página anterior"));
    auto *next = toolButton(this, QStringLiteral("btnProxima"), QStringLiteral(">"), QStringLiteral("Próxima página"));
    auto *last = toolButton(this, QStringLiteral("btnUltima"), QStringLiteral(">|"), QStringLiteral("Última página"));
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("lbPagina"));
    m_zoom = new QComboBox(this);
    m_zoom->setObjectName(QStringLiteral("cbZoom"));
    // Each item carries its factor as data, so "80 %" holds 0.8. Index 1 is that item, which
    // matches the view's setZoom(0.8) below.
    for (int z : {50, 80, 100, 125, 150, 200})
        m_zoom->addItem(QStringLiteral("%1 %").arg(z), z / 100.0);
    m_zoom->setCurrentIndex(1);
    auto *close = new QPushButton(QStringLiteral("&Fechar"), this);
    close->setObjectName(QStringLiteral("btnFechar"));
    bar->addWidget(printButton);
    bar->addWidget(pdfButton);
    bar->addSpacing(16);
    bar->addWidget(first);
    bar->addWidget(prev);
    bar->addWidget(m_status);
    bar->addWidget(next);
    bar->addWidget(last);
    bar->addSpacing(16);
    bar->addWidget(m_zoom);
    bar->addStretch();
    bar->addWidget(close);

    m_view = new PageView(m_report->pages(), this);
    m_view->setZoom(0.8);
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("scrollPagina"));
    m_scroll->setWidget(m_view);
    m_scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_scroll->setBackgroundRole(QPalette::Dark);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(m_scroll, 1);

    connect(first, &QToolButton::clicked, this, [this] { showPage(0); });
    // Previous and next rely on showPage clamping, so pressing them at either end stays on that
    // page.
    connect(prev, &QToolButton::clicked, this, [this] { showPage(currentPage() - 1); });
    connect(next, &QToolButton::clicked, this, [this] { showPage(currentPage() + 1); });
    connect(last, &QToolButton::clicked, this, [this] {
        // The layout is finished first, because otherwise pageCount counts only the pages laid out
        // so far.
        finishLayout();
        showPage(m_report->pages().pageCount() - 1);
    });
    connect(m_zoom, &QComboBox::currentIndexChanged, this, [this] { m_view->setZoom(m_zoom->currentData().toDouble()); });
    connect(printButton, &QPushButton::clicked, this, &ReportPreview::print);
    connect(pdfButton, &QPushButton::clicked, this, &ReportPreview::saveAs);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    m_timer = new QTimer(this);
    m_timer->setInterval(0);
    connect(m_timer, &QTimer::timeout, this, &ReportPreview::layoutMore);
    // The timer runs only while pages remain. layoutMore stops it once layoutSome reports no more.
    if (!m_report->isComplete())
        m_timer->start();
    updateStatus();
    setWindowState(windowState() | Qt::WindowMaximized);
}

ReportPreview::~ReportPreview() = default;

void ReportPreview::run(QWidget *parent, const Build &build)
{
    std::unique_ptr<Report> report;
    try {
        // Only ReportInputError and DbError are caught. Each restores the cursor, reports the
        // error and returns without opening a preview.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        report = build();
        QApplication::restoreOverrideCursor();
    } catch (const ReportInputError &e) {
        QApplication::restoreOverrideCursor();
        QMessageBox::critical(parent, QStringLiteral("Erro"), e.text());
        return;
    } catch (const DbError &e) {
        QApplication::restoreOverrideCursor();
        QMessageBox::critical(parent, QStringLiteral("Erro na Base de Dados"), e.driverText());
        return;
    }
    // The same build becomes the rebuild, so saving or printing an unfinished book runs the same
    // build again.
    ReportPreview preview(std::move(report), parent, build);
    preview.exec();
}

int ReportPreview::currentPage() const
{
    return m_view->page();
}

void ReportPreview::showPage(int index)
{
    const int count = m_report->pages().pageCount();
    if (count == 0)
        return;
    // The index is clamped to the pages laid out. With 5 pages, 7 shows page index 4 and -1 shows
    // 0. Each change scrolls back to the top.
    m_view->setPage(std::clamp(index, 0, count - 1));
    m_scroll->verticalScrollBar()->setValue(0);
    updateStatus();
}

void ReportPreview::layoutMore()
{
    try {
        if (!m_report->layoutSome(PagesPerSlice)) {
            m_timer->stop();
            m_view->update(); // the page count is final now
        }
    } catch (const DbError &e) {
        // The rows stopped coming: the pages laid out stay to be seen, but the
        // book is not complete and is neither saved nor printed from them.
        m_timer->stop();
        // m_failed keeps finishLayout's loop from running forever on a report that can no longer
        // complete. It also stops printing and saving from painting the partial pages.
        m_failed = true;
        QMessageBox::critical(this, QStringLiteral("Erro na Base de Dados"), e.driverText());
    }
    updateStatus();
}

void ReportPreview::finishLayout()
{
    if (m_report->isComplete())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // layoutMore is called directly, not through the timer, so the whole layout finishes before
    // this returns.
    while (!m_report->isComplete() && !m_failed)
        layoutMore();
    QApplication::restoreOverrideCursor();
}

void ReportPreview::updateStatus()
{
    const int count = m_report->pages().pageCount();
    // "..." is appended while layout continues, as in "Página 3 de 20...".
    m_status->setText(QStringLiteral("Página %1 de %2%3")
                          .arg(currentPage() + 1)
                          .arg(count)
                          .arg(m_report->isComplete() ? QString() : QStringLiteral("...")));
}

void ReportPreview::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_PageDown:
        showPage(currentPage() + 1);
        return;
    case Qt::Key_PageUp:
        showPage(currentPage() - 1);
        return;
    case Qt::Key_Home:
        showPage(0);
        return;
    case Qt::Key_End:
        finishLayout();
        showPage(m_report->pages().pageCount() - 1);
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

bool ReportPreview::streams() const
{
    // True only with a rebuild and an unfinished report. Without a rebuild, the preview must first
    // lay out every page itself.
    return m_rebuild && !m_report->isComplete();
}

bool ReportPreview::savePdf(const QString &fileName)
{
    const WaitCursor wait;
    // DbError is rethrown for saveAs to show with the driver's text. It is caught first, so the
    // runtime_error clause cannot turn it into a false return.
    try {
        if (streams()) {
            // The stream rebuilds the book and paints it into the PDF as its pages come, instead
            // of holding them all.
            BookStream book(m_rebuild);
            book.start();
            ReportPainter::writePdf(book, fileName);
        } else {
            finishLayout();
            if (m_failed)
                return false;
            ReportPainter(m_report->pages()).writePdf(fileName, m_report->title());
        }
    } catch (const DbError &) {
        throw;
    } catch (const std::runtime_error &) {
        return false;
    }
    return true;
}

void ReportPreview::saveAs()
{
    QString name = QFileDialog::getSaveFileName(this, QStringLiteral("Salvar PDF"), m_report->title() + QStringLiteral(".pdf"),
                                                QStringLiteral("PDF (*.pdf)"));
    if (name.isEmpty())
        return;
    // The extension is added only when missing, compared without case: "relatorio" becomes
    // "relatorio.pdf", while "X.PDF" is kept.
    if (!name.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
        name += QStringLiteral(".pdf");
    try {
        if (!savePdf(name))
            QMessageBox::critical(this, QStringLiteral("Erro"), QStringLiteral("Não é possível gravar o arquivo: ") + name);
    } catch (const DbError &e) {
        QMessageBox::critical(this, QStringLiteral("Erro na Base de Dados"), e.driverText());
    }
}

void ReportPreview::print()
{
    // The dialog offers the range of pages: counted first when the book is
    // still being laid out.
    std::unique_ptr<BookStream> book;
    int pages = 0;
    try {
        if (streams()) {
            const WaitCursor wait;
            book = std::make_unique<BookStream>(m_rebuild);
            // Counting::Always makes the stream count its pages before the print dialog opens. The
            // same stream is then used to print.
            book->start(BookStream::Counting::Always);
            pages = book->countedPages();
        } else {
            finishLayout();
            if (m_failed)
                return;
            pages = m_report->pages().pageCount();
        }
    } catch (const DbError &e) {
        QMessageBox::critical(this, QStringLiteral("Erro na Base de Dados"), e.driverText());
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(m_report->title());
    // The range is preset to every page. The dialog lets the user narrow it.
    printer.setFromTo(1, pages);
    QPrintDialog dialog(&printer, this);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    if (dialog.exec() != QDialog::Accepted)
        return;
    try {
        const WaitCursor wait;
        // book is set only in the streaming branch; otherwise the held pages are printed.
        if (book)
            ReportPainter::print(*book, printer);
        else
            ReportPainter(m_report->pages()).print(printer);
    } catch (const DbError &e) {
        QMessageBox::critical(this, QStringLiteral("Erro na Base de Dados"), e.driverText());
    } catch (const std::runtime_error &) {
        QMessageBox::critical(this, QStringLiteral("Erro"), QStringLiteral("Não é possível imprimir."));
    }
}
