#pragma once

#include "reports/LinkLines.h"
#include "reports/LinkScope.h"

#include <QWidget>

class Database;
class FieldNavigation;
class LinkBox;
class QRadioButton;

// The choice of which links a ledger or a trial balance covers: "Filtros
// opcionais" with its three choices and, under it, the link box, shown exactly
// while "Por Vínculo" is chosen.
class ScopeBox : public QWidget {
    Q_OBJECT
public:
    ScopeBox(Database &db, FieldNavigation *navigation, QWidget *parent = nullptr);

    LinkScope::Filter filter() const;
    // The filter with the link box's texts (used only by "Por Vínculo").
    LinkScope scope() const;
    // The header's link lines follow the link box's texts, hidden or not.
    LinkLines links() const;
    LinkBox *link() const { return m_link; }

private:
    QRadioButton *m_consolidated;
    QRadioButton *m_direct;
    QRadioButton *m_byLink;
    LinkBox *m_link;
};
