/*
 * Three radio buttons in the "Filtros opcionais" group with a LinkBox under them. filter() reads
 * the checked button, and scope() pairs that filter with the link box's group and code. links()
 * builds the header lines from the link box's codes and names, whether the box is shown or not.
 * Only "Por Vínculo" shows the box, through its toggled signal wired to setVisible.
 */
#include "reports/ui/ScopeBox.h"

#include "reports/ui/LinkBox.h"

#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

ScopeBox::ScopeBox(Database &db, FieldNavigation *navigation, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("pnlFiltros"));
    auto *filters = new QGroupBox(QStringLiteral("Filtros opcionais"), this);
    filters->setObjectName(QStringLiteral("gbFiltros"));
    m_consolidated = new QRadioButton(QStringLiteral("Consolidados"), filters);
    m_consolidated->setObjectName(QStringLiteral("rbConsolidados"));
    m_direct = new QRadioButton(QStringLiteral("Não Consolidados (Só Vínculos da Administ Direta)"), filters);
    m_direct->setObjectName(QStringLiteral("rbNaoConsolidados"));
    m_byLink = new QRadioButton(QStringLiteral("Por Vínculo (Só Vínculos da Administr. Indireta)"), filters);
    m_byLink->setObjectName(QStringLiteral("rbPorVinculo"));
    // Consolidados starts checked, so one of the three buttons is checked from the start.
    m_consolidated->setChecked(true);
    auto *filterColumn = new QVBoxLayout(filters);
    filterColumn->addWidget(m_consolidated);
    filterColumn->addWidget(m_direct);
    filterColumn->addWidget(m_byLink);

    // true makes emptying a link field clear its name as well.
    m_link = new LinkBox(db, QStringLiteral("Vinc Receita/Despesa"), true, navigation, this);
    m_link->setVisible(false);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(filters);
    column->addWidget(m_link);

    connect(m_byLink, &QRadioButton::toggled, m_link, &QWidget::setVisible);
}

LinkScope::Filter ScopeBox::filter() const
{
    // Anything other than the two named buttons reads as Consolidados.
    return m_byLink->isChecked() ? LinkScope::Filter::PorVinculo
           : m_direct->isChecked() ? LinkScope::Filter::NaoConsolidados
                                   : LinkScope::Filter::Consolidados;
}

LinkScope ScopeBox::scope() const
{
    return {filter(), m_link->group(), m_link->code()};
}

LinkLines ScopeBox::links() const
{
    return LinkLines::forTyped(m_link->group(), m_link->code(), m_link->groupName(), m_link->codeName());
}
