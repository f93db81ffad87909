/*
 * Builds the sending login line and a trace-safe copy of any line. The password is encoded one
 * Windows-1252 byte at a time, each byte giving a three-character number interleaved with two
 * random digits, and the version field comes from kVersao. The random source is a parameter, so a
 * fixed source reproduces the same output; the one-argument form uses a securely seeded generator.
 */
#include "internet/codificacao_senha.h"

#include "core/cp1252.h"
#include "core/versao.h"

#include <QRandomGenerator>

namespace diads::internet {

QByteArray codificarSenha(QStringView senha, const FonteAleatoria &aleatorio)
{
    QByteArray saida;
    int posicao = 0;
    forEachCp1252Byte(senha, [&](unsigned char c) {
        ++posicao;
        int n = 0;
        switch (posicao % 4) {
        case 1:
            // For 'A' (65) at position 1, n is 1098 - 585 = 513.
            n = 1098 - 9 * c;
            break;
        case 2:
            n = 7 * c - 210;
            break;
        case 3:
            n = 8 * c - 123;
            break;
        default:
            n = 3 * c + 206;
            break;
        }
        // A negative number keeps its sign after the padding ("0-9").
        const QByteArray d = QByteArray::number(n).rightJustified(3, '0');
        // Each character draws one random number; for a draw from 0 to 99, the padding always
        // gives two characters, so 7 becomes "07".
        const QByteArray r = QByteArray::number(aleatorio() % 100).rightJustified(2, '0');
        switch (posicao % 4) {
        case 1:
            // With n = 513 and r = 7, this group is "51307".
            saida += d + r;
            break;
        case 2:
            // At position 2, 'A' gives n = 245; with r = 7 the group is "40275".
            saida.append(d[1]).append(r[0]).append(d[0]).append(r[1]).append(d[2]);
            break;
        case 3:
            saida.append(r[0]).append(d[1]).append(r[1]).append(d[0]).append(d[2]);
            break;
        default:
            saida.append(r[0]).append(d).append(r[1]);
            break;
        }
    });
    return saida;
}

QByteArray codificarSenha(QStringView senha)
{
    QRandomGenerator gerador = QRandomGenerator::securelySeeded();
    return codificarSenha(senha, [&gerador] { return int(gerador.bounded(100)); });
}

QByteArray campoVersao()
{
    // The first character and the third and fourth: "7.25" gives 725.
    const QByteArray versao(kVersao);
    // Any text that is not a number gives 0, so the field becomes "0000".
    const int numero = QByteArray(versao.left(1) + versao.mid(2, 2)).toInt();
    return QByteArray::number(numero).rightJustified(4, '0');
}

QByteArray linhaLoginEnvio(const QString &cpf, const QByteArray &senhaCodificada)
{
    // The CPF must be eleven characters for linhaParaRastro to mask exactly the password.
    return "00V" + campoVersao() + toCp1252(cpf) + senhaCodificada + "\r\n";
}

QString linhaParaRastro(const QByteArray &linha)
{
    QByteArray visivel = linha;
    // Code, "V", version and the eleven digits of the CPF stay; the rest is the password.
    constexpr qsizetype kAntesDaSenha = 2 + 1 + 4 + 11;
    // The first 18 bytes are the code, "V", the version and the CPF. A login line no longer than
    // that is traced unmasked, and a "21" line keeps only its code.
    if ((linha.startsWith("00V") || linha.startsWith("20V")) && linha.size() > kAntesDaSenha)
        visivel = linha.left(kAntesDaSenha) + "*****";
    else if (linha.startsWith("21"))
        visivel = "21*****";
    QString texto;
    // Other C0 controls and 0x7F to 0x9F become \xNN in hex, so each traced line stays on one
    // line.
    for (const QChar ch : fromCp1252(visivel)) {
        if (ch == QLatin1Char('\r'))
            texto += QStringLiteral("\\r");
        else if (ch == QLatin1Char('\n'))
            texto += QStringLiteral("\\n");
        else if (ch.unicode() < 0x20 || (ch.unicode() >= 0x7F && ch.unicode() < 0xA0))
            texto += QStringLiteral("\\x%1").arg(ch.unicode(), 2, 16, QLatin1Char('0'));
        else
            texto += ch;
    }
    return texto;
}

} // namespace diads::internet
