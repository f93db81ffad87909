/*
 * Supplies the fixed caption and news text of the opening news window to the shared news dialog,
 * which does all the showing and reading of the check box.
 */
#include "shell/forms/novidades_abertura.h"

namespace diads {

namespace {
// The text is built on each call and passed to the base constructor, which puts it in the memo.
// The anonymous namespace keeps it apart from the function of the same name in the Internet news
// file.
QString noticias()
{
    return QStringLiteral(
        "ATENÇÃO\n"
        "\n"
        "Esta versão do programa DIA/DS/CAFÉ destina-se somente às declarações de referências "
        "anteriores a janeiro de 2006 (até 12/2005).\n"
        "\n"
        "A partir da referência 01/2006 as declarações deverão ser preenchidas e entregues com o "
        "programa da PAVEX.\n"
        "\n"
        "As declarações passam a ser transmitidas somente por meio do arquivo ZEB, gerado pela "
        "opção \"Gerar Disquete p/ Entrega usando ZEB...\" do menu Documento, e enviado pelo "
        "programa de transmissão da Secretaria de Estado da Fazenda.\n"
        "\n"
        "Dúvidas, sugestões e comunicações podem ser enviadas por e-mail à Secretaria de Estado "
        "da Fazenda, pelo endereço de atendimento publicado no sítio da Secretaria na Internet, "
        "informando o nome e a Inscrição Estadual do contribuinte.");
}
} // namespace

// Adds no behaviour of its own. Unlike the Internet news window it does not override done, so
// closing it stores nothing, and the caller must keep the result of exibir.
TF_NovidadesAbertura::TF_NovidadesAbertura(QWidget *parent)
    : TF_Novidades(QStringLiteral("F_NovidadesAbertura"),
                   QStringLiteral("Informações importantes para o preenchimento de declarações"), noticias(),
                   parent)
{
}

} // namespace diads
