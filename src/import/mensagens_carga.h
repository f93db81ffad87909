#pragma once

// Texts of the import, one definition each.
namespace diads::carga {

inline constexpr const char *kCabecalhoCarga = "1Arquivo de carga DIA-ICMS/DS/CAFE";
inline constexpr const char *kMsgEscolhaArquivo = "Escolha o Nome do Arquivo!";
inline constexpr const char *kMsgProblemasAbrir = "Problemas para abrir este arquivo.";
inline constexpr const char *kMsgFormatoInvalido = "Formato de arquivo inválido!";
inline constexpr const char *kMsgCabecalhoInvalido =
    "Formato do arquivo inválido! Descrição do registro inicial inválida.";
inline constexpr const char *kMsgLinhaVazia = " Linha Vazia";
inline constexpr const char *kMsgLinhaIgnorada = " Linha Ignorada";
inline constexpr const char *kMsgLinhaVaziaGrupo = ": Linha Vazia";
// A line longer than any record (after the line number; %1 the limit): the import stops there.
inline constexpr const char *kMsgLinhaLonga = ": Linha com mais de %1 caracteres. Importação Interrompida.";
// The log's last line when the file could not be stored (followed by the reason).
inline constexpr const char *kMsgFalhaImportacao =
    "Falha na Importação! Nenhum documento do arquivo foi gravado: ";
inline constexpr const char *kMsgDiaIncompleta = ": Registro Incompleto. DIA-ICMS Cancelada.";
inline constexpr const char *kMsgDiaLinhaVazia = ": Linha Vazia. DIA-ICMS Cancelada.";
inline constexpr const char *kMsgDsIncompleta = ": Registro Incompleto. DS Cancelada.";
inline constexpr const char *kMsgDsLinhaVazia = ": Linha Vazia. DS Cancelada.";
inline constexpr const char *kMsgResumoInvalido = ": Código de Resumo de Operações Inválido";
inline constexpr const char *kMsgResumoRepetido = ": Código de Resumo de Operações Repetidos";
inline constexpr const char *kMsgNaoCadastrado = " ainda não esta cadastrado no sistema";
inline constexpr const char *kMsgNaoDeclaraDia = " não declara DIA-ICMS";
inline constexpr const char *kMsgNaoDeclaraDs = " não declara DS";
inline constexpr const char *kMsgNaoDeclaraCafe = " não declara CAFÉ";
inline constexpr const char *kMsgReferenciaInvalidaCafe = "Referência Inválida - ";
inline constexpr const char *kMsgJaPossui = " já possui documento na referencia ";
inline constexpr const char *kMsgJaPossuiCafe = " já possui documento na referência ";
inline constexpr const char *kMsgVrteNaoCadastrada = "VRTE não Cadastrada - ";
inline constexpr const char *kMsgDsMee2002a = "A partir da Referência 01/2002 os contribuintes que";
inline constexpr const char *kMsgDsMee2002b = "entregavam DS MEE EPPE passarão a entregar DS.";
inline constexpr const char *kDescricaoEstimativa = "ICMS Estim. Microempresa";
inline constexpr const char *kCodigoVencimentoDs = "1333";
inline constexpr const char *kMsgPavexCarga =
    "Os documentos com referência posterior a 12/2005 não foram importados. Utilize o programa da PAVEX para "
    "realizar a importação destes documentos.";
// A coffee certificate ("C") with no item before it (after the line number).
inline constexpr const char *kMsgFaltaMovimentoCafe = ": Falta Registro de Movimento de Café";
// The log's duplicate-origin text: this + IE + ", Referência " + MM/AAAA [+ ", Nota Fiscal " +
// NRNOTA + " de " + DTNOTA] + ".".
inline constexpr const char *kMsgOrigemUsadaCarga =
    "Número do certificao de já utilizado para a Inscrição Estadual ";

// The final summary, each text followed by its count as the trailer holds it.
inline constexpr const char *kSumarioFinal = "Sumário Final!";
inline constexpr const char *kSumarioContagens[] = {
    "Quantidade de Registros: ",   "Quantidade de DIA-ICMS e DS: ",
    "Quantidade de DS MEE EPPE: ", "Quantidade de Declarações do Café Cru: ",
    "Quantidade de DS: ",          "Quantidade de DS Indústria: "};

} // namespace diads::carga
