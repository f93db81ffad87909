#pragma once

// Builders of load-file lines for the import tests: a record of a type with its
// numeric fields zero-filled, blanks elsewhere, and the given fields written over.

#include "import/campos_carga.h"
#include "support/registros.h"
#include "support/temp_root.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QStringList>
#include <QTemporaryDir>

#include <utility>

namespace diads::test {

using Campos = QList<std::pair<int, QByteArray>>;

inline void escrever(QByteArray &linha, int posicao, const QByteArray &valor)
{
    if (linha.size() < posicao - 1 + valor.size())
        linha.resize(posicao - 1 + valor.size(), ' ');
    linha.replace(posicao - 1, valor.size(), valor);
}

// A record of `tipo` `largura` characters long.
inline QByteArray registro(char tipo, int largura, const Campos &campos = {})
{
    QByteArray linha(largura, ' ');
    linha[0] = tipo;
    for (const carga::CampoCarga &c : carga::camposRegistro(tipo)) {
        switch (c.tipo) {
        case carga::TipoCampo::Valor:
        case carga::TipoCampo::Receita:
        case carga::TipoCampo::Quantidade:
        case carga::TipoCampo::CodigoVencimento:
        case carga::TipoCampo::DataVencimento:
            escrever(linha, c.posicao, QByteArray(c.largura, '0'));
            break;
        case carga::TipoCampo::Forma:
            escrever(linha, c.posicao, "1");
            break;
        default:
            break;
        }
    }
    for (const auto &[pos, valor] : campos)
        escrever(linha, pos, valor);
    return linha;
}

inline const QByteArray kCabecalho = "1Arquivo de carga DIA-ICMS/DS/CAFE";

// Record "2" of IE (nine digits) and MM AAAA, with type `tipo` at position 388.
inline QByteArray r2(const QByteArray &ie, const QByteArray &mes, const QByteArray &ano, char tipo = '1',
                     Campos campos = {})
{
    campos.prepend({388, QByteArray(1, tipo)});
    campos.prepend({13, ano});
    campos.prepend({11, mes});
    campos.prepend({2, ie});
    return registro('2', 388, campos);
}
inline QByteArray r3(const Campos &campos = {})
{
    return registro('3', 346, campos);
}
inline QByteArray r4(const Campos &campos = {})
{
    return registro('4', 185, campos);
}
// Record "5" of a 2003-or-later reference: four-character code, amounts from 6.
inline QByteArray r5(const QByteArray &codigo, const QByteArray &vlbase = "00000000000")
{
    QByteArray linha = "5" + codigo;
    linha += "00000000000" + vlbase + "000000000000000000000000000000000";
    return linha;
}
inline QByteArray r6(const QByteArray &ie, const QByteArray &mes, const QByteArray &ano, Campos campos = {})
{
    campos.prepend({13, ano});
    campos.prepend({11, mes});
    campos.prepend({2, ie});
    return registro('6', 189, campos);
}
inline QByteArray r7(const Campos &campos = {})
{
    return registro('7', 132, campos);
}
inline QByteArray r8(const Campos &campos = {})
{
    return registro('8', 346, campos);
}
inline QByteArray r9(const Campos &campos = {})
{
    return registro('9', 174, campos);
}
// Record "A" of IE and AAAA MM with its initial stock (seven digits).
inline QByteArray rA(const QByteArray &ie, const QByteArray &ano, const QByteArray &mes,
                     const QByteArray &estoque = "0000100")
{
    return "A" + ie + ano + mes + "1" + estoque;
}
// Record "B": an item of invoice `nota` dated AAAAMMDD, code 01 from the municipality
// 56014 (IE 123456789 on the other side), 10 bags of blend AM, kind ARA, CFOP 1101,
// unless `campos` says otherwise.
inline QByteArray rB(const QByteArray &nota, const QByteArray &data, const QByteArray &movimento = "E",
                     const Campos &campos = {})
{
    Campos todos = {{2, nota},  {9, data},   {17, "123456789"}, {32, "56014"},   {37, "0010"},
                    {41, "AM"}, {43, "ARA"}, {46, "1101"},      {50, movimento}, {52, "01"}};
    return registro('B', 98, todos << campos);
}
// Record "C": a certificate number (seven characters) and its value in cents.
inline QByteArray rC(const QByteArray &numero, const QByteArray &valor = "00000010000")
{
    return "C" + numero + valor;
}
inline QByteArray rD()
{
    return "D000120000100001000010000000000";
}

// The lines joined with `fim` after each.
inline QByteArray arquivo(const QList<QByteArray> &linhas, const QByteArray &fim = "\n")
{
    QByteArray a;
    for (const QByteArray &l : linhas)
        a += l + fim;
    return a;
}

inline QStringList sumario()
{
    return {QStringLiteral("Sumário Final!"),
            QStringLiteral("Quantidade de Registros: 00012"),
            QStringLiteral("Quantidade de DIA-ICMS e DS: 00001"),
            QStringLiteral("Quantidade de DS MEE EPPE: 00001"),
            QStringLiteral("Quantidade de Declarações do Café Cru: 00001"),
            QStringLiteral("Quantidade de DS: 00000"),
            QStringLiteral("Quantidade de DS Indústria: 00000")};
}

// A root whose data folder has the DIA-ICMS filer 081.234.56-7 registered.
inline void criarPastaComContribuinte(const TempRoot &root)
{
    root.createDataFolder();
    store::Database db(root.dataFolder());
    gravarContribuinte(db, contribuinte(QStringLiteral("081.234.56-7")));
}

// `conteudo` written to carga.txt in `dir`; its path.
inline QString gravarCarga(const QTemporaryDir &dir, const QByteArray &conteudo)
{
    const QString caminho = dir.filePath(QStringLiteral("carga.txt"));
    QFile f(caminho);
    if (!f.open(QIODevice::WriteOnly) || f.write(conteudo) != conteudo.size())
        qFatal("cannot write %s", qPrintable(caminho));
    return caminho;
}

} // namespace diads::test
