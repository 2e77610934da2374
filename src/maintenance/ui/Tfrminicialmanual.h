#pragma once

#include "maintenance/EntryEditor.h"
#include "maintenance/MaintenanceFilter.h"
#include "maintenance/OpeningMaintenance.h"
#include "maintenance/ui/MaintenanceWindow.h"

// The opening entries maintenance: only the opening entries (kinds 1, 2 and 3)
// in the maintenance grid, with its filters and the totals of the filtered
// accounts over the opening entries, the opening entry editor for new and
// changed entries, deletion, and the renumbering of the opening entries alone.
class Tfrminicialmanual : public MaintenanceWindow {
    Q_OBJECT
public:
    Tfrminicialmanual(Database &db, Interaction &ui, QWidget *parent = nullptr);
    ~Tfrminicialmanual() override;

    void btnincluirClick();
    void btnalterarClick();
    void btnexcluirClick();
    void btnorganizarClick();
    void btnfiltrarClick();
    void btntirarClick();

protected:
    void showEvent(QShowEvent *event) override;
    void filter() override { btnfiltrarClick(); }

private:
    QWidget *buildFilters();
    MaintenanceFilter::Fields fields() const;
    void edit(EntryEditor::Mode mode, const JournalRow &row);
    void orderBy(int column);

    OpeningMaintenance m_maintenance;
    QLineEdit *m_conta;
    QLineEdit *m_titulo;
    QLineEdit *m_valor;
    QLineEdit *m_vingrupo;
    QLineEdit *m_vincodigo;
};
