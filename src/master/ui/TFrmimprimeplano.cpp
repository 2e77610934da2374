/*
 * Dialog for choosing a chart printout: one of four plans or all of them, with or without values.
 * The choice is handed to the chart printing function. Ok prints through MasterPrinting::chart
 * without closing the dialog, and Cancela rejects it.
 */
#include "master/ui/TFrmimprimeplano.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

TFrmimprimeplano::TFrmimprimeplano(Database &db, MasterPrinting printing, QWidget *parent)
    : QDialog(parent), m_db(db), m_printing(std::move(printing))
{
    setObjectName(QStringLiteral("Frmimprimeplano"));
    setWindowTitle(QStringLiteral("Imprime Plano de Contas..."));
    auto *box = new QGroupBox(QStringLiteral("ESCOLHA O PLANO"), this);
    m_plano = new QComboBox(box);
    m_plano->setObjectName(QStringLiteral("cbplano"));
    m_plano->addItems({QStringLiteral("1 - Orçamentário"), QStringLiteral("2 - Financeiro"), QStringLiteral("3 - Patrimonial"),
                       QStringLiteral("4 - Econômico"), QStringLiteral("TODOS")});
    // No plan starts selected, so Ok pressed before a choice passes an empty item text.
    m_plano->setCurrentIndex(-1);
    m_plano->setMinimumWidth(220);
    auto *boxLayout = new QVBoxLayout(box);
    boxLayout->addWidget(m_plano);
    m_valor = new QCheckBox(QStringLiteral("Imprime com Valor"), this);
    m_valor->setObjectName(QStringLiteral("ckvalor"));

    auto *ok = new QPushButton(QStringLiteral("Ok"), this);
    ok->setObjectName(QStringLiteral("btnok"));
    ok->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("Cancela"), this);
    cancel->setObjectName(QStringLiteral("btncancel"));
    connect(ok, &QPushButton::clicked, this, &TFrmimprimeplano::btnokClick);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(box);
    layout->addWidget(m_valor);
    layout->addLayout(buttons);
}

void TFrmimprimeplano::btnokClick()
{
    // With no chart function set, Ok does nothing. The dialog stays open either way, and the
    // combo's visible text is passed as the item.
    if (m_printing.chart)
        m_printing.chart(this, m_db, m_plano->currentText(), m_valor->isChecked());
}
