/*
 * A small fixed-size waiting dialog with a caption and two progress bars: one for the current
 * pass, and one for the overall percentage set on a 0 to 100 range. Long work calls setPass and
 * setOverall as it goes. Each call processes pending events other than user input, so the bars
 * repaint while the work keeps control.
 */
#include "master/ui/Tfrmorganizando.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

Tfrmorganizando::Tfrmorganizando(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmorganizando"));
    // Shown without being modal; the work that moves its bars lets no user input
    // through while it runs.
    setWindowTitle(QStringLiteral("Aguarde..."));
    // With the close and help buttons removed, the window cannot be dismissed while the work is
    // running.
    setWindowFlags(windowFlags() & ~Qt::WindowCloseButtonHint & ~Qt::WindowContextHelpButtonHint);
    setFixedSize(380, 130);

    auto *text = new QLabel(QStringLiteral("Organizando Arquivo !!!"), this);
    text->setObjectName(QStringLiteral("Label1"));
    QFont bold = text->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 2);
    text->setFont(bold);
    text->setAlignment(Qt::AlignCenter);
    m_pass = new QProgressBar(this);
    m_pass->setObjectName(QStringLiteral("ProgressBar1"));
    m_overall = new QProgressBar(this);
    m_overall->setObjectName(QStringLiteral("ProgressBar2"));
    m_overall->setRange(0, 100);
    for (QProgressBar *bar : {m_pass, m_overall}) {
        bar->setValue(0);
        bar->setTextVisible(false);
    }
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addWidget(m_pass);
    layout->addWidget(m_overall);
}

void Tfrmorganizando::setPass(int value, int maximum)
{
    // The range is floored at 1 because a 0..0 range makes QProgressBar show a busy indicator. The
    // value is clamped to that range, so setPass(12, 10) shows 10 of 10.
    m_pass->setRange(0, qMax(maximum, 1));
    m_pass->setValue(qMin(value, qMax(maximum, 1)));
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void Tfrmorganizando::setOverall(int percent)
{
    // This bar keeps the 0 to 100 range set in the constructor, so percent is expected to stay
    // within it.
    m_overall->setValue(percent);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
