/*
 * Holds the fixed catalogues the demo generator builds the town from: the entity's identification,
 * the resource groups with their revenue and expenditure profiles and bank accounts, the budget
 * units, revenue codes, extra-budget items, posting histories, patrimonial posting rules and kinds
 * of goods, plus supplier names and a logo bitmap. Each catalogue is a function-local static that
 * is built on the first call and returned by const reference, so every caller shares that one
 * instance. The tables refer to each other by code: each unit code in the group allocations is
 * listed in units(), and each revenue code they use is listed in revenueCodes(). Only supplierName
 * draws from a DemoRandom, so all the other functions return the same content on every call.
 */
#include "demo/DemoTown.h"

#include "demo/DemoRandom.h"

#include <QtEndian>
#include <cmath>

namespace DemoTown {

// Builds the entity afresh on each call from four fixed strings: the name, the street address, a
// formatted registration number and a department line. They fill Entity's members in the order
// Entity declares them.
Entity entity()
{
    return {QStringLiteral("PREFEITURA MUNICIPAL DE VALE DAS ARAUCÁRIAS"),
            QStringLiteral("Praça da Matriz, 100 - Centro - Vale das Araucárias"), QStringLiteral("76.543.210/0001-98"),
            QStringLiteral("Vale das Araucárias - Secretaria Municipal de Finanças")};
}

// Each profile holds a link code, a name, a flag, a share of the whole, labels, revenue codes with
// shares (one with a patrimonial account), expenditure allocations (unit, two-digit code, element,
// share, optionally a patrimonial account) and bank accounts with labels. The group shares add up
// to exactly 1.00 (0.33 + 0.24 + 0.17 + 0.07 + 0.04 + 0.04 + 0.03 + 0.04 + 0.03 + 0.01). Shares
// within one group do not always add up to one: the revenue of 001 nets to 0.884 and the
// expenditure of 009 to 0.90.
const QList<GroupProfile> &groups()
{
    // The ordinary resources link also carries the allocations that name a
    // patrimonial account: advances (3711, 3811), guarantees returned (3821) and
    // the amortisation of the funded debt (3421).
    static const QList<GroupProfile> list = {
        {"001", "Recursos Ordinários", false, 0.33,
         {"Recursos Próprios do Tesouro", "Transferências Constitucionais", "Contribuição de Iluminação Pública",
          "Multas de Trânsito", "Royalties e Compensações", "Taxas de Fiscalização", "Fundo Municipal de Cultura",
          "Fundo Municipal do Meio Ambiente"},
         {{"11120200", 0.06},  {"11120800", 0.02},   {"11130311", 0.03},  {"11130500", 0.08},  {"11210000", 0.01},
          {"11220000", 0.01},  {"12300000", 0.02},   {"13250000", 0.01},  {"16009900", 0.01},  {"17210102", 0.38},
          {"17210105", 0.01},  {"17220101", 0.30},   {"17220102", 0.04},  {"19110000", 0.01},  {"19311100", 0.02},
          {"19321100", 0.005}, {"19330000", 0.003},  {"19909900", 0.002, "385201"}, {"97172101", -0.076}, {"97172201", -0.06}},
         {{"01.01", "01", "3.1.90.11", 0.03},
          {"01.01", "01", "3.3.90.39", 0.01},
          {"02.01", "04", "3.1.90.11", 0.05},
          {"02.01", "04", "3.3.90.30", 0.01},
          {"02.01", "06", "3.3.90.39", 0.01},
          {"02.02", "03", "3.3.90.36", 0.005},
          {"03.01", "04", "3.1.90.11", 0.08},
          {"03.01", "04", "3.1.90.13", 0.02},
          {"03.01", "04", "3.1.90.16", 0.01},
          {"03.01", "04", "3.3.90.39", 0.03},
          {"03.01", "04", "3.3.90.46", 0.01},
          {"03.01", "04", "3.3.90.30", 0.004, "371101"},
          {"03.01", "04", "3.3.90.14", 0.003, "381101"},
          {"03.01", "04", "3.3.90.93", 0.003, "382101"},
          {"04.01", "04", "3.3.90.39", 0.02},
          {"04.02", "28", "3.2.90.21", 0.02},
          {"04.02", "28", "4.6.90.71", 0.03, "342101"},
          {"04.02", "28", "3.3.90.93", 0.005},
          {"04.02", "28", "4.5.90.65", 0.003},
          {"07.01", "08", "3.3.50.43", 0.01},
          {"08.01", "15", "3.1.90.11", 0.08},
          {"08.01", "15", "3.3.90.30", 0.05},
          {"08.01", "15", "3.3.90.39", 0.06},
          {"08.01", "16", "4.5.90.61", 0.005},
          {"08.01", "26", "4.4.90.51", 0.05},
          {"08.01", "26", "4.4.90.52", 0.03},
          {"09.01", "20", "3.3.90.30", 0.02},
          {"10.01", "13", "3.3.90.39", 0.015},
          {"10.01", "27", "4.4.90.51", 0.01},
          {"11.01", "18", "3.3.90.39", 0.01}},
         {{"311101", "Caixa"}, {"311201", "Movimento Geral"}, {"311201", "Arrecadação"}, {"311401", "Aplicação"},
          {"311501", "Outros Recursos"}}},
        {"002", "Educação", false, 0.24,
         {"Manutenção e Desenvolvimento do Ensino", "FUNDEB - Profissionais da Educação", "FUNDEB - Outras Despesas",
          "Salário-Educação", "Merenda Escolar", "Transporte Escolar", "Dinheiro Direto na Escola",
          "Educação Infantil"},
         {{"17240000", 0.60}, {"17213500", 0.08}, {"17213600", 0.05}, {"17213700", 0.02}, {"13250000", 0.005}},
         {{"05.01", "12", "3.1.90.11", 0.45},
          {"05.01", "12", "3.1.90.13", 0.08},
          {"05.01", "12", "3.3.90.30", 0.10},
          {"05.01", "12", "3.3.90.39", 0.12},
          {"05.01", "12", "3.3.90.36", 0.04},
          {"05.02", "12", "3.1.90.11", 0.10},
          {"05.01", "12", "4.4.90.51", 0.06},
          {"05.01", "12", "4.4.90.52", 0.05}},
         {{"311202", "Educação"}, {"312101", "FUNDEB"}}},
        {"003", "Saúde", false, 0.17,
         {"Ações e Serviços Públicos de Saúde", "Atenção Primária", "Média e Alta Complexidade",
          "Vigilância em Saúde", "Assistência Farmacêutica", "Saúde Bucal"},
         {{"17213300", 0.35}, {"17213400", 0.25}, {"17223300", 0.10}, {"13250000", 0.01}},
         {{"06.01", "10", "3.1.90.11", 0.40},
          {"06.01", "10", "3.1.90.13", 0.07},
          {"06.01", "10", "3.3.90.30", 0.18},
          {"06.01", "10", "3.3.90.39", 0.20},
          {"06.01", "10", "3.3.90.36", 0.05},
          {"06.01", "10", "4.4.90.52", 0.06},
          {"06.01", "10", "4.4.90.51", 0.04}},
         {{"311203", "Saúde"}, {"312101", "Fundo de Saúde"}}},
        {"009", "Regime Próprio de Previdência", true, 0.07,
         {"Plano Previdenciário", "Plano Financeiro", "Taxa de Administração"},
         {{"12101100", 0.40}, {"12101200", 0.35}, {"13250000", 0.20}, {"19220000", 0.05}},
         {{"12.01", "09", "3.1.90.01", 0.55},
          {"12.01", "09", "3.1.90.03", 0.25},
          {"12.01", "09", "3.1.90.11", 0.05},
          {"12.01", "09", "3.3.90.39", 0.05}},
         {{"311401", "Investimentos RPPS"}, {"311201", "Previdência"}}},
        {"004", "Assistência Social", false, 0.04,
         {"Proteção Social Básica", "Proteção Social Especial", "Gestão do Cadastro Único",
          "Fundo da Infância e Adolescência"},
         {{"17218100", 0.60}, {"17228100", 0.30}, {"13250000", 0.01}},
         {{"07.01", "08", "3.1.90.11", 0.40},
          {"07.01", "08", "3.3.90.30", 0.15},
          {"07.01", "08", "3.3.90.32", 0.10},
          {"07.01", "08", "3.3.90.39", 0.20},
          {"07.01", "08", "3.3.50.43", 0.15}},
         {{"311201", "Assistência Social"}}},
        {"010", "Serviço Autônomo de Água e Esgoto", true, 0.04,
         {"Abastecimento de Água", "Esgotamento Sanitário", "Resíduos Sólidos"},
         {{"16000100", 0.70}, {"16000200", 0.25}, {"19110000", 0.05}},
         {{"13.01", "17", "3.1.90.11", 0.35},
          {"13.01", "17", "3.3.90.30", 0.20},
          {"13.01", "17", "3.3.90.39", 0.25},
          {"13.01", "17", "4.4.90.51", 0.10},
          {"13.01", "17", "4.4.90.52", 0.10}},
         {{"311201", "Água e Esgoto"}, {"311401", "Aplicação SAAE"}}},
        {"005", "Convênios Estaduais", false, 0.03,
         {"Estradas Vicinais", "Pavimentação Urbana", "Saneamento Básico", "Patrulha Agrícola"},
         {{"24710000", 0.80}, {"17610000", 0.20}},
         {{"08.01", "26", "4.4.90.51", 0.60}, {"08.01", "17", "4.4.90.51", 0.20}, {"09.01", "20", "4.4.90.52", 0.20}},
         {{"311301", "Convênio Estadual"}}},
        {"006", "Convênios Federais", false, 0.04,
         {"Habitação de Interesse Social", "Quadra Poliesportiva", "Unidade Básica de Saúde", "Creche Municipal",
          "Máquinas Agrícolas"},
         {{"24210000", 0.85}, {"17620000", 0.15}},
         {{"08.01", "16", "4.4.90.51", 0.40},
          {"10.01", "27", "4.4.90.51", 0.30},
          {"06.01", "10", "4.4.90.51", 0.20},
          {"09.01", "20", "4.4.90.52", 0.10}},
         {{"311301", "Convênio Federal"}, {"312101", "Contrapartida"}}},
        {"007", "Operações de Crédito", false, 0.03,
         {"Financiamento de Pavimentação", "Financiamento de Máquinas Rodoviárias", "Financiamento de Iluminação"},
         {{"21140000", 1.0}},
         {{"08.01", "26", "4.4.90.51", 0.60}, {"08.01", "26", "4.4.90.52", 0.40}},
         {{"311302", "Financiamento"}}},
        {"008", "Alienação de Bens", false, 0.01,
         {"Alienação de Bens Móveis", "Alienação de Imóveis"},
         {{"22130000", 0.60}, {"22210000", 0.40}},
         {{"03.01", "04", "4.4.90.52", 0.60}, {"08.01", "15", "4.4.90.51", 0.40}},
         {{"311201", "Alienação de Bens"}}},
    };
    // The two deduction codes in 001 carry negative shares, each a fifth of the revenue they
    // reduce: 0.2 × 0.38 = 0.076 against 17210102 and 0.2 × 0.30 = 0.06 against 17220101.
    // Positions in this list do not follow the link codes, because 009 and 010 sit between 003 and
    // 005. A group must therefore be found by its code, not by its index.
    return list;
}

// Sixteen budget units, each a code and a name. Every unit code in the expenditure allocations of
// groups() appears here, from 01.01 through 13.01, so each allocation's unit has a name.
const QList<Named> &units()
{
    static const QList<Named> list = {
        {"01.01", "Câmara Municipal"},
        {"02.01", "Gabinete do Prefeito"},
        {"02.02", "Procuradoria-Geral do Município"},
        {"03.01", "Secretaria Municipal de Administração"},
        {"04.01", "Secretaria Municipal de Finanças"},
        {"04.02", "Encargos Gerais do Município"},
        {"05.01", "Secretaria Municipal de Educação"},
        {"05.02", "Fundo de Manutenção da Educação Básica"},
        {"06.01", "Fundo Municipal de Saúde"},
        {"07.01", "Fundo Municipal de Assistência Social"},
        {"08.01", "Secretaria Municipal de Obras e Serviços Urbanos"},
        {"09.01", "Secretaria Municipal de Agricultura"},
        {"10.01", "Secretaria Municipal de Cultura, Esporte e Turismo"},
        {"11.01", "Secretaria Municipal de Meio Ambiente"},
        {"12.01", "Instituto de Previdência dos Servidores Municipais"},
        {"13.01", "Serviço Autônomo de Água e Esgoto"},
    };
    return list;
}

// Names for each revenue code that groups() draws on, kept in ascending code order.
const QList<Named> &revenueCodes()
{
    // A code can serve several links. For example, 13250000 appears in the profiles of five groups
    // (001, 002, 003, 009 and 004) and 19110000 in two (001 and 010), yet each code has one entry
    // here.
    static const QList<Named> list = {
        {"11120200", "Imposto sobre a Propriedade Predial e Territorial Urbana"},
        {"11120800", "Imposto sobre a Transmissão Inter Vivos de Bens Imóveis"},
        {"11130311", "Imposto de Renda Retido na Fonte sobre Rendimentos do Trabalho"},
        {"11130500", "Imposto sobre Serviços de Qualquer Natureza"},
        {"11210000", "Taxas pelo Exercício do Poder de Polícia"},
        {"11220000", "Taxas pela Prestação de Serviços"},
        {"12101100", "Contribuição do Servidor Ativo ao Regime Próprio"},
        {"12101200", "Contribuição Patronal ao Regime Próprio"},
        {"12300000", "Contribuição para o Custeio da Iluminação Pública"},
        {"13250000", "Remuneração de Depósitos Bancários"},
        {"16000100", "Serviços de Abastecimento de Água"},
        {"16000200", "Serviços de Coleta e Tratamento de Esgoto"},
        {"16009900", "Outras Receitas de Serviços"},
        {"17210102", "Cota-Parte do Fundo de Participação dos Municípios"},
        {"17210105", "Cota-Parte do Imposto Territorial Rural"},
        {"17213300", "Transferências do SUS - Atenção Primária"},
        {"17213400", "Transferências do SUS - Média e Alta Complexidade"},
        {"17213500", "Transferência do Salário-Educação"},
        {"17213600", "Transferências do Programa Nacional de Alimentação Escolar"},
        {"17213700", "Transferências do Programa Nacional de Transporte Escolar"},
        {"17218100", "Transferências do Fundo Nacional de Assistência Social"},
        {"17220101", "Cota-Parte do ICMS"},
        {"17220102", "Cota-Parte do IPVA"},
        {"17223300", "Transferências do Estado para a Saúde"},
        {"17228100", "Transferências do Estado para a Assistência Social"},
        {"17240000", "Transferências do FUNDEB"},
        {"17610000", "Transferências de Convênios do Estado - Correntes"},
        {"17620000", "Transferências de Convênios da União - Correntes"},
        {"19110000", "Multas e Juros de Mora"},
        {"19220000", "Compensação Financeira entre Regimes de Previdência"},
        {"19311100", "Receita da Dívida Ativa do IPTU"},
        {"19321100", "Receita da Dívida Ativa não Tributária"},
        {"19330000", "Receita da Dívida Ativa das Contribuições"},
        {"19909900", "Outras Receitas Diversas"},
        {"21140000", "Operações de Crédito Internas - Contratuais"},
        {"22130000", "Alienação de Bens Móveis"},
        {"22210000", "Alienação de Bens Imóveis"},
        {"24210000", "Transferências de Convênios da União - Capital"},
        {"24710000", "Transferências de Convênios do Estado - Capital"},
        {"97172101", "Dedução para o FUNDEB - Cota-Parte do FPM"},
        {"97172201", "Dedução para o FUNDEB - Cota-Parte do ICMS"},
    };
    return list;
}

// Each entry holds an account, the link code of a group in groups() (only 001, 002, 003 and 007
// occur), two flags, a share, and a number that is either -1 or between 1 and 11.
const QList<ExtraItem> &extraItems()
{
    // Every item that takes receipts also takes payments or the other way round,
    // so that the receipt and payment registers pair up by account as the
    // opening's verification demands; the financial mappings of the extra-budget
    // postings know every prefix used here on the side it moves.
    static const QList<ExtraItem> list = {
        {"313101", "001", true, true, 0.002, -1},
        {"313201", "001", true, true, 0.004, 8},
        {"313301", "001", true, true, 0.001, -1},
        {"313401", "001", true, true, 0.001, -1},
        {"313501", "001", true, true, 0.001, -1},
        {"323101", "001", true, true, 0.020, 1},
        {"323102", "001", true, true, 0.012, 3},
        {"323201", "001", true, true, 0.003, 11},
        {"323301", "001", true, true, 0.004, 3},
        {"323302", "001", true, true, 0.006, 10},
        {"323401", "001", true, true, 0.001, 9},
        {"323501", "001", true, true, 0.001, 10},
        {"323601", "001", true, true, 0.012, 1},
        {"323602", "001", true, true, 0.010, 2},
        {"323603", "002", true, true, 0.012, 1},
        {"323605", "003", true, true, 0.012, 1},
        {"323701", "001", true, true, 0.030, 4},
        {"323702", "001", true, true, 0.010, 2},
        {"324101", "001", true, true, 0.010, 5},
        {"324201", "001", true, true, 0.001, -1},
        {"324202", "001", true, true, 0.001, -1},
        {"342201", "007", true, true, 0.010, 5},
        {"322101", "001", false, true, 0.004, 5},
        {"338111", "001", false, true, 0.001, -1},
        {"371101", "001", true, false, 0.001, 8},
    };
    return list;
}

// History texts keyed by number, all numbers distinct and in ascending order.
const QList<History> &histories()
{
    // No number is 0, so none collides with a Line whose histo of 0 means its DISCRI stands on its
    // own. The 1xx texts cover opening balances and the annual budget law, the 2xx texts
    // commitments, settlements and payments, the 3xx texts collected revenue, and 462 to 496 the
    // year-end closing and its results.
    static const QList<History> list = {
        {101, "Saldo do exercício anterior conforme balanço patrimonial"},
        {102, "Saldo financeiro do exercício anterior"},
        {103, "Saldo financeiro transferido do exercício anterior"},
        {104, "Previsão da receita conforme lei orçamentária anual"},
        {105, "Fixação da despesa conforme lei orçamentária anual"},
        {106, "Créditos orçamentários conforme lei orçamentária anual"},
        {201, "Empenhos emitidos no mês conforme relação de empenhos"},
        {202, "Empenhos a pagar conforme relação de empenhos"},
        {203, "Variação patrimonial pelos empenhos do mês"},
        {204, "Anulação de despesa realizada conforme notas de anulação"},
        {205, "Anulação de empenhos a pagar conforme notas de anulação"},
        {206, "Anulação de empenhos conforme notas de anulação"},
        {207, "Liquidação de despesa conforme notas de liquidação"},
        {208, "Despesa liquidada a pagar conforme notas de liquidação"},
        {209, "Variação patrimonial pela anulação de empenhos"},
        {212, "Pagamentos extraorçamentários conforme registros da tesouraria"},
        {214, "Movimentação bancária conforme extratos e ordens de caixa"},
        {216, "Pagamento de empenhos conforme ordens de pagamento"},
        {217, "Saída de numerário pelo pagamento de empenhos"},
        {301, "Receita arrecadada no mês conforme boletins de caixa"},
        {302, "Receita realizada conforme classificação da receita"},
        {303, "Ingresso de numerário pela arrecadação da receita"},
        {304, "Variação patrimonial pela arrecadação da receita"},
        {312, "Recebimentos extraorçamentários conforme registros da tesouraria"},
        {402, "Operação de crédito contratada conforme contrato"},
        {427, "Recebimento de dívida ativa conforme guias de arrecadação"},
        {431, "Mutação patrimonial por operação de crédito"},
        {462, "Empenhos a pagar inscritos em restos a pagar"},
        {465, "Déficit patrimonial compensado com o passivo real descoberto"},
        {466, "Resultado patrimonial do exercício"},
        {467, "Redução do passivo real descoberto"},
        {468, "Incorporação do superávit patrimonial ao ativo real líquido"},
        {469, "Déficit econômico do exercício"},
        {470, "Apuração do déficit econômico verificado"},
        {471, "Encerramento das contas do sistema orçamentário"},
        {472, "Encerramento da despesa realizada"},
        {473, "Encerramento da receita arrecadada"},
        {474, "Encerramento dos créditos adicionais"},
        {475, "Encerramento da receita prevista"},
        {476, "Superávit da execução orçamentária"},
        {477, "Déficit da execução orçamentária"},
        {478, "Encerramento da despesa fixada"},
        {479, "Encerramento dos créditos orçamentários"},
        {480, "Encerramento das previsões de déficit e superávit"},
        {481, "Encerramento das contas de compensação"},
        {482, "Transferência para o passivo real descoberto"},
        {483, "Transferência para o ativo real líquido"},
        {484, "Resultado patrimonial deficitário do exercício"},
        {485, "Encerramento das variações ativas"},
        {486, "Encerramento das variações passivas"},
        {487, "Encerramento das receitas realizadas"},
        {488, "Encerramento das despesas empenhadas"},
        {489, "Encerramento das mutações patrimoniais"},
        {490, "Encerramento dos repasses e transferências"},
        {491, "Apuração do superávit econômico verificado"},
        {492, "Superávit econômico do exercício"},
        {493, "Compensação do déficit com o ativo real líquido"},
        {494, "Redução do ativo real líquido"},
        {495, "Baixa do ativo real líquido pelo déficit"},
        {496, "Compensação do resultado com o passivo real descoberto"},
    };
    return list;
}

// Each rule holds a four-digit patrimonial prefix, a side (D or C), a qualifier letter or an empty
// string, a counterpart account and a text.
const QList<Rule> &rules()
{
    // For a given prefix and side there is either one rule with an empty qualifier or several with
    // different letters, so the letter chooses among them. For example, 3421 credit has a single
    // rule, while 3421 debit splits into L (cancellation) and P (amortisation). The P rule matches
    // the 342101 account that group 001 names for element 4.6.90.71.
    static const QList<Rule> list = {
        {"3311", "D", "C", "412101", "Aquisição de bens móveis"},
        {"3311", "D", "D", "431103", "Incorporação de bens móveis recebidos em doação"},
        {"3311", "D", "R", "431105", "Reavaliação de bens móveis"},
        {"3311", "C", "C", "422102", "Alienação de bens móveis"},
        {"3311", "C", "D", "441103", "Baixa de bens móveis inservíveis"},
        {"3311", "C", "R", "441107", "Reavaliação negativa de bens móveis"},
        {"3312", "D", "C", "412102", "Construção e aquisição de bens imóveis"},
        {"3312", "D", "D", "431103", "Incorporação de imóveis recebidos em doação"},
        {"3312", "D", "R", "431105", "Reavaliação de bens imóveis"},
        {"3312", "C", "C", "422103", "Alienação de bens imóveis"},
        {"3312", "C", "D", "441103", "Baixa de bens imóveis"},
        {"3312", "C", "R", "441107", "Reavaliação negativa de bens imóveis"},
        {"3313", "D", "C", "412103", "Aquisição de bens de natureza industrial"},
        {"3313", "C", "D", "441103", "Baixa de bens de natureza industrial"},
        {"3342", "D", "", "412108", "Obras em andamento"},
        {"3342", "C", "", "441107", "Conclusão de obras transferidas ao imobilizado"},
        {"3321", "D", "", "431101", "Inscrição em dívida ativa"},
        {"3321", "C", "L", "441101", "Cancelamento de dívida ativa"},
        {"3321", "C", "P", "422101", "Cobrança de dívida ativa"},
        {"3331", "D", "", "431107", "Incorporação de títulos e valores"},
        {"3331", "C", "", "441107", "Baixa de títulos e valores"},
        {"3333", "D", "", "431107", "Entrada de material no almoxarifado"},
        {"3333", "C", "", "441107", "Consumo de material do almoxarifado"},
        {"3421", "C", "", "441104", "Incorporação de dívida fundada"},
        {"3421", "D", "L", "431106", "Cancelamento de dívida fundada"},
        {"3421", "D", "P", "412106", "Amortização da dívida fundada"},
        {"3721", "D", "", "382101", "Registro de caução em títulos"},
        {"3721", "C", "", "382101", "Devolução de caução em títulos"},
        {"3731", "D", "", "3831", "Registro de convênio firmado"},
        {"3731", "C", "", "3831", "Baixa de convênio executado"},
        {"3741", "D", "", "384101", "Registro de contrato de serviços"},
        {"3741", "C", "", "384101", "Baixa de contrato de serviços executado"},
    };
    return list;
}

// Each kind holds a patrimonial account, a two-digit class, the expenditure element that buys it,
// item names, a share, and a lower and an upper amount.
const QList<GoodKind> &goodKinds()
{
    static const QList<GoodKind> list = {
        {"331101", "01", "4.4.90.52",
         {"Armário de aço com duas portas", "Arquivo de aço com quatro gavetas", "Estante de aço", "Bebedouro elétrico",
          "Fogão industrial", "Geladeira duplex"},
         0.28, 80000, 900000},
        {"331102", "01", "4.4.90.52",
         {"Veículo utilitário", "Automóvel de passeio", "Ambulância", "Micro-ônibus escolar", "Motocicleta"}, 0.06,
         1800000, 35000000},
        {"331103", "01", "4.4.90.52",
         {"Roçadeira costal", "Motosserra", "Compressor de ar", "Betoneira", "Gerador de energia", "Retroescavadeira"},
         0.12, 150000, 45000000},
        {"331104", "01", "4.4.90.52",
         {"Cadeira giratória", "Mesa de escritório", "Conjunto escolar de mesa e cadeira", "Sofá de três lugares",
          "Armário escolar"},
         0.20, 20000, 250000},
        {"331105", "01", "4.4.90.52",
         {"Microcomputador desktop", "Notebook", "Impressora multifuncional", "Monitor de vídeo", "Servidor de rede",
          "Projetor multimídia"},
         0.18, 80000, 2500000},
        {"331106", "01", "4.4.90.52",
         {"Ar-condicionado split", "Aparelho de televisão", "Equipamento odontológico", "Cadeira de rodas",
          "Instrumento musical"},
         0.08, 50000, 1500000},
        {"331201", "02", "4.4.90.51", {"Prédio de escola municipal", "Prédio de unidade de saúde", "Galpão de máquinas"},
         0.015, 20000000, 200000000},
        {"331202", "02", "4.5.90.61", {"Terreno urbano", "Área rural para aterro sanitário"}, 0.01, 5000000, 50000000},
        {"331301", "03", "4.4.90.51", {"Rede de distribuição de água", "Reservatório de água"}, 0.01, 3000000,
         60000000},
        {"331302", "03", "4.4.90.51", {"Rede coletora de esgoto", "Estação elevatória de esgoto"}, 0.01, 3000000,
         60000000},
        {"331303", "03", "4.4.90.52", {"Luminárias de LED para iluminação pública", "Poste de iluminação"}, 0.01,
         200000, 5000000},
        {"334201", "04", "4.4.90.51",
         {"Pavimentação asfáltica em andamento", "Construção de creche em andamento", "Reforma de escola em andamento"},
         0.015, 10000000, 150000000},
    };
    return list;
}

// Twelve fixed payees kept as UTF-8 literals, the same form supplierName decodes with fromUtf8.
// Unlike those names, this list never depends on the random stream.
const QList<const char *> &institutionalSuppliers()
{
    static const QList<const char *> list = {
        "Servidores Municipais - Folha de Pagamento",
        "Instituto Nacional do Seguro Social",
        "Instituto de Previdência dos Servidores Municipais",
        "Receita Federal do Brasil",
        "Câmara Municipal de Vale das Araucárias",
        "Agência de Fomento do Estado",
        "Aposentados e Pensionistas do Regime Próprio",
        "Entidades Assistenciais Conveniadas",
        "Servidores Municipais - Adiantamentos",
        "Sindicato dos Servidores Municipais",
        "Instituições Consignatárias",
        "Depositantes de Cauções",
    };
    return list;
}

// Draws a supplier name. With chance 0.3 it is a person's name made of a first name and two
// surnames; otherwise it is a firm made of a kind, a place and a legal form. Every call uses
// exactly four draws (the chance and three picks) whichever branch runs, so the stream moves by
// the same amount for each name. Nothing here keeps names unique, so repeated calls can return the
// same name.
QString supplierName(DemoRandom &random)
{
    // 18 kinds × 16 places × 5 forms give 1440 possible firm names.
    static const QList<const char *> kinds = {
        "Comercial", "Distribuidora", "Construtora", "Auto Peças", "Papelaria", "Farmácia", "Transportadora",
        "Clínica", "Laboratório", "Mercado", "Posto de Combustíveis", "Gráfica", "Informática",
        "Materiais de Construção", "Serviços de Limpeza", "Engenharia", "Locadora de Máquinas", "Padaria"};
    static const QList<const char *> places = {
        "Serra Azul", "Boa Vista", "Santa Clara", "Três Pinheiros", "Vale Verde", "Campo Alegre", "Rio Claro",
        "Monte Sião", "Bela Aurora", "Pedra Branca", "São Vicente", "Alvorada", "Nova Esperança", "Água Limpa",
        "Cerro Largo", "Lagoa Dourada"};
    static const QList<const char *> forms = {"Ltda", "ME", "EIRELI", "S/A", "Ltda - EPP"};
    // 16 first names × 16 × 16 surnames give 4096 possible person names. The two surnames are
    // picked independently, so they may be the same.
    static const QList<const char *> first = {"Maria", "José",  "Ana",  "João",   "Antônio", "Francisca",
                                              "Carlos", "Paulo", "Lúcia", "Pedro", "Marcos", "Sandra",
                                              "Luiz",  "Helena", "Rafael", "Cláudia"};
    static const QList<const char *> last = {"Silva",   "Souza",    "Oliveira",  "Pereira", "Lima",  "Carvalho",
                                             "Ferreira", "Rodrigues", "Almeida", "Costa",   "Gomes", "Martins",
                                             "Araújo",  "Ribeiro",  "Barbosa",   "Rocha"};
    QString name;
    // The literals are decoded with fromUtf8, so names with accents such as "Peças" or "João" come
    // out right only while this source is saved as UTF-8.
    if (random.chance(0.3))
        name = QStringLiteral("%1 %2 %3")
                   .arg(QString::fromUtf8(random.pick(first)), QString::fromUtf8(random.pick(last)),
                        QString::fromUtf8(random.pick(last)));
    else
        name = QStringLiteral("%1 %2 %3")
                   .arg(QString::fromUtf8(random.pick(kinds)), QString::fromUtf8(random.pick(places)),
                        QString::fromUtf8(random.pick(forms)));
    return name;
}

// Builds a complete BMP file in memory: a 14-byte file header, a 40-byte info header, and 48 × 48
// pixels of three bytes each, 54 + 6912 = 6966 bytes in all.
QByteArray logoBitmap()
{
    // A shield in blue and gold with a green araucária, 48 x 48, 24 bits, rows
    // bottom-up as the bitmap format stores them (48 * 3 bytes is already a multiple of 4).
    constexpr int size = 48;
    constexpr int rowBytes = size * 3;
    constexpr int pixelBytes = rowBytes * size;
    // The buffer starts zero-filled, so every header field not written below stays 0: the reserved
    // bytes, the compression at offset 30 (0 means uncompressed), and the palette counts at 46 and
    // 50.
    QByteArray bmp(14 + 40 + pixelBytes, '\0');
    // The BMP header stores its numbers little-endian on any host, so they are written with
    // qToLittleEndian rather than stored directly.
    auto put16 = [&](int at, quint16 v) { qToLittleEndian(v, bmp.data() + at); };
    auto put32 = [&](int at, quint32 v) { qToLittleEndian(v, bmp.data() + at); };
    bmp[0] = 'B';
    bmp[1] = 'M';
    // Offset 2 holds the total file size, 6966.
    put32(2, quint32(bmp.size()));
    // Offset 10 holds where the pixels begin, straight after the two headers.
    put32(10, 14 + 40);
    // Offset 14 holds the info header's own size, followed by width and height at 18 and 22. A
    // positive height declares the rows bottom-up, which the pixel index below relies on.
    put32(14, 40);
    put32(18, size);
    put32(22, size);
    // One colour plane and 24 bits per pixel, so each pixel is three bytes with no palette.
    put16(26, 1);
    put16(28, 24);
    // Offset 34 holds the size of the pixel data, 144 × 48 = 6912.
    put32(34, pixelBytes);
    // 2835 pixels per metre is 72 / 0.0254 ≈ 2834.6 rounded up; the same value is written for both
    // axes.
    put32(38, 2835); // 72 dpi
    put32(42, 2835);
    for (int y = 0; y < size; ++y) {       // y counts from the top
        for (int x = 0; x < size; ++x) {
            // The centre lies between columns 23 and 24, so dx runs from -23.5 to 23.5 and the
            // picture is mirror-symmetric.
            const double dx = x - 23.5;
            // Shield: straight sides down to row 28, then a rounded point at row 44.
            double halfWidth = 18;
            // Below row 28 the half-width follows a quarter ellipse. At y = 36 the ratio 8/16
            // squared is 0.25, giving 18 × √0.75 ≈ 15.6. At y = 44 it reaches 0. The max keeps the
            // square root's argument from going negative.
            if (y > 28)
                halfWidth = 18 * std::sqrt(std::max(0.0, 1 - std::pow((y - 28) / 16.0, 2)));
            // On the straight part, |dx| ≤ 18 admits columns 6 to 41. At row 44 the half-width is
            // 0 while |dx| is at least 0.5, so the shield's last visible row is 43.
            const bool inShield = y >= 4 && y <= 44 && std::abs(dx) <= halfWidth;
            // The border is three pixels thick: rows 4 to 6 along the top, the outer three columns
            // on each side, and every shield row from 42 down at the point.
            const bool border = inShield && (y < 7 || std::abs(dx) > halfWidth - 3 || (y > 28 && y > 41));
            // Araucária: tiers of a wide crown on a brown trunk.
            const int tier = (y - 12) % 6;
            // Each six-row tier starts narrow and widens by 1.6 per row, while the whole crown
            // narrows by 0.25 per row. So y = 12 gives 4, y = 17 gives 4 + 8 − 1.25 = 10.75, and y
            // = 18 drops back to 2.5. There are three tiers, for rows 12 to 29.
            const bool crown = y >= 12 && y <= 29 && std::abs(dx) <= 4 + tier * 1.6 - (y - 12) * 0.25;
            // The trunk covers rows 30 to 38 and columns 22 to 25, the four columns with |dx| ≤
            // 1.5.
            const bool trunk = y > 29 && y <= 38 && std::abs(dx) <= 1.5;
            // Pixels outside the shield stay white.
            uchar r = 255, g = 255, b = 255;
            // The tests run in priority order: border, then crown, then trunk, then the blue
            // field. A pixel that matches several tests takes the colour of the first.
            if (border) {
                r = 212, g = 175, b = 55;
            } else if (crown && inShield) {
                r = 34, g = 120, b = 50;
            } else if (trunk && inShield) {
                r = 110, g = 70, b = 40;
            } else if (inShield) {
                r = 0, g = 64, b = 128;
            }
            // Top row y goes into stored row 47 − y. For y = 0 and x = 47, at = 54 + 47 × 144 +
            // 141 = 6963, so its three bytes end at 6965, the file's last byte.
            const int at = 54 + (size - 1 - y) * rowBytes + x * 3;
            // The bytes go in blue, green, red order, which is how 24-bit BMP pixels are stored.
            bmp[at] = char(b);
            bmp[at + 1] = char(g);
            bmp[at + 2] = char(r);
        }
    }
    return bmp;
}

} // namespace DemoTown
