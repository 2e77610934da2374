#pragma once

#include "maintenance/EntryEditor.h"
#include "maintenance/MaintenanceFilter.h"
#include "maintenance/RoutineMaintenance.h"
#include "maintenance/ui/MaintenanceWindow.h"

class QComboBox;
class QToolButton;

// The routine entries maintenance: the whole journal in journal order with its
// filters and the totals of the filtered account, the entry look-up, the entry
// editor for new and changed entries, deletion and the renumbering.
class Tfrmmanutencao : public MaintenanceWindow {
    Q_OBJECT
public:
    Tfrmmanutencao(Database &db, Interaction &ui, QWidget *parent = nullptr);
    ~Tfrmmanutencao() override;

    void btnincluirClick();
    void btnalterarClick();
    void btneliminarClick();
    void btnorganizarClick();
    void btnlocalizarClick();
    // "FILTRAR": the filter, then the grid takes the focus.
    void btnfiltrarClick();
    void btntirarClick();
    void btncontaClick();
    void btnvinculoClick();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    // The filter alone (Enter in a field, after the link look-up); the focus stays.
    void filter() override;

private:
    QWidget *buildFilters();
    void enableFilters();
    MaintenanceFilter::Fields fields() const;
    void edit(EntryEditor::Mode mode, const JournalRow &row);
    void linkFieldLeft(QLineEdit *field);
    void afterLinkLookUp();

    RoutineMaintenance m_maintenance;
    QLineEdit *m_conta;
    QLineEdit *m_vingrupo;
    QLineEdit *m_vincodigo;
    QLineEdit *m_valor;
    QComboBox *m_tipo;
    QToolButton *m_contaLookUp;
    QToolButton *m_vinculoLookUp;
    bool m_inLookUp = false;
};
