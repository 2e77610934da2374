/*
 * Describes every window the main window can open. entryTable lists the entries with their menu,
 * pop-up and group bar names, labels and kind. windowFactories maps entry keys to the lambdas that
 * build the windows, and extraWindowTable lists the look-up and editor windows used only by
 * --shots. standard joins these, giving each entry the factory stored under its key or an empty
 * one, and adds the all-months loop. The static menu, pop-up and group bar tables are what the
 * main window builds its widgets from, so their objectNames must match the keys used here.
 */
#include "app/ui/WindowCatalog.h"

#include "app/StartupOptions.h"
#include "app/ui/TFrmPrincipalVelqa8.h"
#include "data/ZolvConfig.h"
#include "maintenance/ui/TFrmIncorporacao.h"
#include "maintenance/ui/TFRMAUTOMATICO.h"
#include "maintenance/ui/TFrmInicialManu.h"
#include "maintenance/ui/Tfrminicialmanual.h"
#include "maintenance/ui/Tfrmmanu.h"
#include "maintenance/ui/Tfrmmanutencao.h"
#include "master/ui/TFrmBalco.h"
#include "master/ui/TFrmPesquisaVinculo.h"
#include "master/ui/TFrmimprimeplano.h"
#include "master/ui/Tfrmcadhist.h"
#include "master/ui/Tfrmlocalizabalco.h"
#include "master/ui/Tfrmlocalizacondia.h"
#include "master/ui/Tfrmorganizando.h"
#include "master/ui/Tfrmpesq.h"
#include "reports/ui/MasterDataPrinting.h"
#include "reports/ui/TFrmRazao.h"
#include "reports/ui/TFrmrazaoSistema.h"
#include "reports/ui/TfrmBalancete.h"
#include "reports/ui/TfrmParamImp.h"
#include "reports/ui/Tfrmrelatorio.h"
#include "routine/ui/TFrmlancRotina.h"
#include "yearend/ui/TFRMFINAL.h"
#include "yearend/ui/TFrmInicialDiario.h"
#include "yearend/ui/TfrmChecagem.h"

#include <QCoreApplication>
#include <QDate>
#include <QHash>

// The names in this file are the main window's objectNames; tests and other
// windows find the items by them, so they do not change. Besides the menus and
// the group bar below, the main window (FrmPrincipalVelqa8) has:
//   pnlTitulo       the teal title strip, holding
//     btnOcultar    "Ocultar Botões de Atalho"    btnExibir  "Exibir Botões de Atalho"
//     btnCalculadora "Calculadora"                 btnFechar  the close button
//     lblTitulo     the title label               lblSubtitulo the subtitle label
//   GroupBar1       the group bar; a group's header is its page's name + "_header"
//   mdiArea         where the child windows open
//   StatusBar1      with the panels StatusPanel0 (empty), StatusPanel1 (entity), StatusPanel2 (maker)
//   PopupMenu1      the pop-up menu
//   Timer1          the all-months timer; the all-months indicator is the property
//                   "tag" of the menu item LanamentoRotina2
//
// Adding a window: put one line in windowFactories() below, keyed by its entry
// (the objectName of the main menu item), e.g. the key "PlanodeContas1" with a
// lambda that takes the WindowContext and returns `new TFrmBalco(...)`. The menu
// item, the pop-up item and the group bar button of that entry are enabled from
// then on, and --shots takes its picture. A window opened from another window (a
// look-up, an editor) goes in extraWindows() so that --shots shows it as well.

namespace {

// Runs of 8, 11 and 23 spaces put in front of some subtitles; the label shows them as part of the
// text.
const QString Blanks8 = QString(8, u' ');
const QString Blanks11 = QString(11, u' ');
const QString Blanks23 = QString(23, u' ');

using Kind = WindowEntry::Kind;

// A child window opens in the MDI area, opens its group in the group bar and sets the title and
// subtitle labels; an empty popup or button name means the entry has no pop-up item or group
// button.
WindowEntry child(QString key, QString popup, QString button, QString group, QString title, QString subtitle,
                  QString className)
{
    WindowEntry e;
    e.key = std::move(key);
    e.kind = Kind::Child;
    e.popupItem = std::move(popup);
    e.groupButton = std::move(button);
    e.group = std::move(group);
    e.setsLabels = true;
    e.title = std::move(title);
    e.subtitle = std::move(subtitle);
    e.className = std::move(className);
    return e;
}

// A printing dialog: it leaves the group bar and the labels as they are.
WindowEntry printing(QString key, QString popup, QString className, QString mode = {})
{
    WindowEntry e;
    e.key = std::move(key);
    e.kind = Kind::Modal;
    e.popupItem = std::move(popup);
    e.className = std::move(className);
    // mode reaches the factory through WindowContext; the three Tfrmrelatorio entries differ only
    // by it.
    e.mode = std::move(mode);
    return e;
}

QList<WindowEntry> entryTable()
{
    const QString cadastro = QStringLiteral("Cadastro");
    const QString inicial = QStringLiteral("Lanç. Inicial");
    const QString rotina = QStringLiteral("Lanç Rotina");
    const QString final = QStringLiteral("Lanç. Final");
    // The group values equal the group captions in groupBar() below.
    const QString manutencao = Blanks8 + QStringLiteral("Manutenção");

    WindowEntry incorporation = child(QStringLiteral("IncorporaPatrimnio1"), {}, QStringLiteral("btnIncPatrimonio"),
                                      rotina, QStringLiteral("Incorporar do Patrimônio"), {},
                                      QStringLiteral("TFrmIncorporacao"));
    // Built as a child for its labels and button, then made modal: setsLabels stays true, so
    // runModal still opens the group and sets the labels, and the factory must return a QDialog.
    incorporation.kind = Kind::Modal;

    // --shots walks the entries in this order, and find returns the first entry with a key.
    return {
        child(QStringLiteral("PlanodeContas1"), QStringLiteral("PlanodeContas2"), QStringLiteral("btnPlanoContas"),
              cadastro, QStringLiteral("Plano de Contas"), manutencao, QStringLiteral("TFrmBalco")),
        child(QStringLiteral("HistricoPadro1"), QStringLiteral("HistricoPadro2"), QStringLiteral("btnHistPadrao"),
              cadastro, QStringLiteral("Histórico Padrão"), manutencao, QStringLiteral("Tfrmcadhist")),
        child(QStringLiteral("Automtico1"), {}, QStringLiteral("btnAutomatico"), inicial,
              QStringLiteral("Lançamentos Anuais Iniciais."), {}, QStringLiteral("TFrmInicialDiario")),
        child(QStringLiteral("Manual1"), {}, QStringLiteral("btnManutInicial"), inicial,
              QStringLiteral("Lançamentos Anuais Iniciais Manutenção."), {}, QStringLiteral("Tfrminicialmanual")),
        child(QStringLiteral("LanamentoRotina2"), {}, QStringLiteral("btnLancMensais"), rotina,
              QStringLiteral("Lançamentos Mensais"), {}, QStringLiteral("TFrmlancRotina")),
        child(QStringLiteral("Manuteno1"), {}, QStringLiteral("btnManutRotina"), rotina,
              QStringLiteral("Manutenção do Diário"), Blanks11, QStringLiteral("Tfrmmanutencao")),
        child(QStringLiteral("LanarManual1"), {}, QStringLiteral("btnLancManual"), rotina,
              QStringLiteral("Lançamento Manual"), Blanks23 + QStringLiteral("Efetuar Lançamento"),
              QStringLiteral("TFRMAUTOMATICO")),
        incorporation,
        child(QStringLiteral("Final1"), {}, QStringLiteral("btnLancFinal"), final, QStringLiteral("Lançamentos Finais."),
              {}, QStringLiteral("TFRMFINAL")),
        child(QStringLiteral("Checagem1"), {}, QStringLiteral("btnChecagem"), final, QStringLiteral("Checagem do Diário"),
              {}, QStringLiteral("TfrmChecagem")),
        printing(QStringLiteral("PorPeriodo1"), QStringLiteral("PorPeriodo2"), QStringLiteral("Tfrmrelatorio"),
                 QStringLiteral("RASCUNHO PERIODO")),
        printing(QStringLiteral("PorRegistro1"), QStringLiteral("PorRegistro2"), QStringLiteral("Tfrmrelatorio"),
                 QStringLiteral("RASCUNHO REGISTRO")),
        printing(QStringLiteral("Dirio1"), QStringLiteral("Dirio2"), QStringLiteral("Tfrmrelatorio"),
                 QStringLiteral("DIARIO")),
        printing(QStringLiteral("Razo1"), QStringLiteral("Razo2"), QStringLiteral("TFrmRazao")),
        printing(QStringLiteral("RazoporSistema1"), QStringLiteral("RazoporSistema2"), QStringLiteral("TFrmrazaoSistema")),
        printing(QStringLiteral("Impresso2"), {}, QStringLiteral("TfrmParamImp")),
        printing(QStringLiteral("Balancete1"), QStringLiteral("Balancete2"), QStringLiteral("TfrmBalancete")),
    };
}

// How each window is made: one line per window, keyed by its entry. An entry
// without a line stays disabled.
const QHash<QString, WindowFactory> &windowFactories()
{
    // One factory serves three keys; the entry's mode, RASCUNHO PERIODO, RASCUNHO REGISTRO or
    // DIARIO, is what tells them apart.
    const auto journal = [](WindowContext &c) -> QWidget * { return new Tfrmrelatorio(c.db, c.mode, &c.main); };
    // Built on the first call and kept for the program's life; a key missing here leaves its entry
    // disabled.
    static const QHash<QString, WindowFactory> table = {
        {QStringLiteral("PorPeriodo1"), journal},
        {QStringLiteral("PorRegistro1"), journal},
        {QStringLiteral("Dirio1"), journal},
        {QStringLiteral("Razo1"), [](WindowContext &c) -> QWidget * { return new TFrmRazao(c.db, &c.main); }},
        {QStringLiteral("RazoporSistema1"), [](WindowContext &c) -> QWidget * { return new TFrmrazaoSistema(c.db, &c.main); }},
        {QStringLiteral("Impresso2"), [](WindowContext &c) -> QWidget * { return new TfrmParamImp(PrintParameters::defaultPath(), &c.main); }},
        {QStringLiteral("Balancete1"), [](WindowContext &c) -> QWidget * { return new TfrmBalancete(c.db, QDate::currentDate(), &c.main); }},
        {QStringLiteral("LanamentoRotina2"),
         [](WindowContext &c) -> QWidget * {
             // Created without a parent; addSubWindow reparents it into the MDI area.
             auto *w = new TFrmlancRotina(c.db, c.ui);
             // The monthly window's request for all months goes to the main window, which sets the
             // indicator and starts the timer that reopens this entry.
             QObject::connect(w, &TFrmlancRotina::allMonthsRequested, &c.main, &TFrmPrincipalVelqa8::requestAllMonths);
             return w;
         }},
        {QStringLiteral("Automtico1"),
         [](WindowContext &c) -> QWidget * {
             // The ini path is found again by parsing the program's arguments against the default
             // configuration path, the same way main does.
             return new TFrmInicialDiario(
                 c.db, StartupOptions::parse(QCoreApplication::arguments().mid(1), ZolvConfig::defaultPath()).iniPath, c.ui);
         }},
        {QStringLiteral("Manuteno1"), [](WindowContext &c) -> QWidget * { return new Tfrmmanutencao(c.db, c.ui, &c.main); }},
        {QStringLiteral("IncorporaPatrimnio1"), [](WindowContext &c) -> QWidget * { return new TFrmIncorporacao(c.db, c.ui, &c.main); }},
        {QStringLiteral("LanarManual1"), [](WindowContext &c) -> QWidget * { return new TFRMAUTOMATICO(c.db, c.ui, &c.main); }},
        {QStringLiteral("PlanodeContas1"), [](WindowContext &c) -> QWidget * { return new TFrmBalco(c.db, c.ui, MasterDataPrinting::functions(), &c.main); }},
        {QStringLiteral("HistricoPadro1"), [](WindowContext &c) -> QWidget * { return new Tfrmcadhist(c.db, c.ui, MasterDataPrinting::functions(), &c.main); }},
        {QStringLiteral("Manual1"), [](WindowContext &c) -> QWidget * { return new Tfrminicialmanual(c.db, c.ui, &c.main); }},
        {QStringLiteral("Final1"), [](WindowContext &c) -> QWidget * { return new TFRMFINAL(c.db, c.ui); }},
        {QStringLiteral("Checagem1"), [](WindowContext &c) -> QWidget * { return new TfrmChecagem(c.db, c.ui, &c.main); }},
    };
    return table;
}

// Windows opened from other windows, for --shots: one line per window.
QList<ExtraWindow> extraWindowTable()
{
    // Built with fixed arguments (null pointers, Inclusao mode, an empty JournalRow) only so that
    // --shots can show them; the first field is the picture's file name.
    return {
        {QStringLiteral("Tfrmlocalizabalco"), [](WindowContext &c) { return new Tfrmlocalizabalco(c.db, c.ui, &c.main); }},
        {QStringLiteral("Tfrmlocalizacondia"), [](WindowContext &c) { return new Tfrmlocalizacondia(c.db, c.ui, &c.main); }},
        {QStringLiteral("Tfrmpesq"), [](WindowContext &c) { return new Tfrmpesq(c.db, c.ui, &c.main); }},
        {QStringLiteral("TFrmPesquisaVinculo"), [](WindowContext &c) { return new TFrmPesquisaVinculo(c.db, c.ui, &c.main); }},
        {QStringLiteral("Tfrmorganizando"), [](WindowContext &c) { return new Tfrmorganizando(&c.main); }},
        {QStringLiteral("TFrmimprimeplano"), [](WindowContext &c) { return new TFrmimprimeplano(c.db, MasterDataPrinting::functions(), &c.main); }},
        {QStringLiteral("Tfrmmanu"),
         [](WindowContext &c) { return new Tfrmmanu(c.db, c.ui, nullptr, EntryEditor::Mode::Inclusao, JournalRow{}, &c.main); }},
        {QStringLiteral("TFrmInicialManu"),
         [](WindowContext &c) {
             return new TFrmInicialManu(c.db, c.ui, nullptr, EntryEditor::Mode::Inclusao, OpeningMaintenance::incluir(nullptr),
                                        &c.main);
         }},
    };
}

// The loop over the months, once the monthly posting window exists.
AllMonthsRun allMonthsLoop()
{
    // Applies only when the window is a TFrmlancRotina; any other window is left alone.
    return [](QWidget *window, WindowContext &) {
        if (auto *monthly = qobject_cast<TFrmlancRotina *>(window))
            monthly->runAllMonths();
    };
}

} // namespace

const std::vector<MenuItem> &WindowCatalog::mainMenu()
{
    // Built once; each item is objectName, caption and children, where & marks the keyboard
    // mnemonic and trailing spaces are part of the caption.
    static const std::vector<MenuItem> menu = {
        {QStringLiteral("PlanodeContas1"), QStringLiteral("&Plano de Contas "), {}},
        {QStringLiteral("HistricoPadro1"), QStringLiteral("&Histórico Padrão  "), {}},
        {QStringLiteral("LanamentoInicial1"),
         QStringLiteral("Lançamento I&nicial    "),
         {{QStringLiteral("Automtico1"), QStringLiteral("Automático ( Lançamentos Iniciais )"), {}},
          {QStringLiteral("Manual1"), QStringLiteral("Manual  ( Manutenção de Lanc. Iniciais )"), {}}}},
        {QStringLiteral("LanamentoRotina1"),
         QStringLiteral("Lançamento &Rotina    "),
         {{QStringLiteral("LanamentoRotina2"), QStringLiteral("Lançamentos Mensais"), {}},
          {QStringLiteral("Manuteno1"), QStringLiteral("Manutenção"), {}},
          {QStringLiteral("LanarManual1"), QStringLiteral("Lançar Manual"), {}},
          {QStringLiteral("IncorporaPatrimnio1"), QStringLiteral("Incorpora Patrimônio"), {}}}},
        {QStringLiteral("LanamentoFinal1"),
         QStringLiteral("Lançamento &Final    "),
         {{QStringLiteral("Final1"), QStringLiteral("Final"), {}},
          {QStringLiteral("Checagem1"), QStringLiteral("Checagem"), {}}}},
        {QStringLiteral("Impresso1"),
         QStringLiteral("I&mpressão     "),
         {{QStringLiteral("Rascunho1"),
           QStringLiteral("Rascunho"),
           {{QStringLiteral("PorPeriodo1"), QStringLiteral("Por Periodo"), {}},
            {QStringLiteral("PorRegistro1"), QStringLiteral("Por Registro"), {}}}},
          {QStringLiteral("Dirio1"), QStringLiteral("Diário"), {}},
          {QStringLiteral("Razo1"), QStringLiteral("Razão"), {}},
          {QStringLiteral("RazoporSistema1"), QStringLiteral("Razão por Sistema"), {}},
          {QStringLiteral("Balancete1"), QStringLiteral("Balancete"), {}},
          {QStringLiteral("Impresso2"), QStringLiteral("&Impressão"), {}}}},
        {QStringLiteral("Sair1"), QStringLiteral("&Sair  "), {}},
        {QStringLiteral("Ajuda1"), QStringLiteral("?"), {}},
    };
    return menu;
}

// The items under "Lançamento Inicial", "Lançamento Rotina" and "Lançamento
// Final" have never done anything from here; they stay as they are.
const std::vector<MenuItem> &WindowCatalog::popupMenu()
{
    // Pop-up names differ from the main menu's (PlanodeContas2 against PlanodeContas1) because
    // both menus live under the same main window and findChild must reach each item; the N1 and N2
    // items with caption "-" become separators.
    static const std::vector<MenuItem> menu = {
        {QStringLiteral("PlanodeContas2"), QStringLiteral("Plano de Contas"), {}},
        {QStringLiteral("HistricoPadro2"), QStringLiteral("Histórico Padrão"), {}},
        {QStringLiteral("LanamentoInicial2"),
         QStringLiteral("Lançamento Inicial"),
         {{QStringLiteral("Automtico2"), QStringLiteral("Automático ( Lançamentos Iniciais )"), {}},
          {QStringLiteral("Manual2"), QStringLiteral("Manual  ( Manutenção de Lanc. Iniciais )"), {}}}},
        {QStringLiteral("LanamentoRotina3"),
         QStringLiteral("Lançamento Rotina"),
         {{QStringLiteral("EfetuarLanamento1"), QStringLiteral("Efetuar Lançamento"), {}},
          {QStringLiteral("Manuteno2"), QStringLiteral("Manutenção"), {}},
          {QStringLiteral("LanarAutomtico1"), QStringLiteral("Lançar Automático"), {}},
          {QStringLiteral("IncorporaPatrimnio2"), QStringLiteral("Incorpora Patrimônio"), {}}}},
        {QStringLiteral("LanamentoFinal2"),
         QStringLiteral("Lançamento Final"),
         {{QStringLiteral("Final2"), QStringLiteral("Final"), {}},
          {QStringLiteral("Checagem2"), QStringLiteral("Checagem"), {}}}},
        {QStringLiteral("Impresso3"),
         QStringLiteral("Impressão"),
         {{QStringLiteral("Rascunho2"),
           QStringLiteral("Rascunho"),
           {{QStringLiteral("PorPeriodo2"), QStringLiteral("Por Periodo"), {}},
            {QStringLiteral("PorRegistro2"), QStringLiteral("Por Registro"), {}}}},
          {QStringLiteral("Dirio2"), QStringLiteral("Diário"), {}},
          {QStringLiteral("Razo2"), QStringLiteral("Razão"), {}},
          {QStringLiteral("RazoporSistema2"), QStringLiteral("Razão por Sistema"), {}},
          {QStringLiteral("Balancete2"), QStringLiteral("Balancete"), {}}}},
        {QStringLiteral("N1"), QStringLiteral("-"), {}},
        {QStringLiteral("Sair2"), QStringLiteral("Sair"), {}},
        {QStringLiteral("N2"), QStringLiteral("-"), {}},
    };
    return menu;
}

const std::vector<Group> &WindowCatalog::groupBar()
{
    // Each group is objectName, caption and buttons; the button names are those the entries'
    // groupButton fields refer to.
    static const std::vector<Group> groups = {
        {QStringLiteral("grpCadastro"),
         QStringLiteral("Cadastro"),
         {{QStringLiteral("btnPlanoContas"), QStringLiteral("Plano Contas")},
          {QStringLiteral("btnHistPadrao"), QStringLiteral("Hist. Padrão")}}},
        {QStringLiteral("grpLancInicial"),
         QStringLiteral("Lanç. Inicial"),
         {{QStringLiteral("btnAutomatico"), QStringLiteral("Automático")},
          {QStringLiteral("btnManutInicial"), QStringLiteral("Manutenção")}}},
        {QStringLiteral("grpLancRotina"),
         QStringLiteral("Lanç Rotina"),
         {{QStringLiteral("btnLancMensais"), QStringLiteral("Lanç. Mensais")},
          {QStringLiteral("btnManutRotina"), QStringLiteral("Manutenção")},
          {QStringLiteral("btnLancManual"), QStringLiteral("Lanç. Manual")},
          {QStringLiteral("btnIncPatrimonio"), QStringLiteral("Inc. Patrimônio")}}},
        {QStringLiteral("grpLancFinal"),
         QStringLiteral("Lanç. Final"),
         {{QStringLiteral("btnLancFinal"), QStringLiteral("Lanç. Final")},
          {QStringLiteral("btnChecagem"), QStringLiteral("Checagem")}}},
    };
    return groups;
}

WindowCatalog WindowCatalog::standard()
{
    WindowCatalog catalog;
    catalog.m_entries = entryTable();
    const auto &factories = windowFactories();
    // Every entry gets a factory: the table's lambda, or an empty WindowFactory from QHash::value
    // when the key is missing, which is what disables it.
    for (WindowEntry &e : catalog.m_entries)
        e.factory = factories.value(e.key);
    catalog.m_extra = extraWindowTable();
    // openEntry calls this loop only when it is set.
    catalog.m_allMonthsRun = allMonthsLoop();
    return catalog;
}

const WindowEntry *WindowCatalog::find(const QString &key) const
{
    // A linear search where the first entry with the key wins; nullptr when none has it.
    for (const WindowEntry &e : m_entries)
        if (e.key == key)
            return &e;
    return nullptr;
}

void WindowCatalog::setFactory(const QString &key, WindowFactory factory)
{
    // Replaces the factory on every entry with this key, unlike find, which stops at the first; an
    // unknown key changes nothing.
    for (WindowEntry &e : m_entries)
        if (e.key == key)
            e.factory = std::move(factory);
}

QString WindowCatalog::monthlyEntry()
{
    // The key of the monthly posting entry, which is also the action holding the all-months
    // indicator.
    return QStringLiteral("LanamentoRotina2");
}
