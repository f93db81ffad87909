#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <functional>

namespace diads::internet {

// A random number from 0 to 99 for each character of an encoded password.
using FonteAleatoria = std::function<int()>;

// The password as the server expects it in the login line: each Windows-1252
// character at position p (from 1) with code c gives a number n (p mod 4 = 1:
// 1098 - 9c; 2: 7c - 210; 3: 8c - 123; 0: 3c + 206) written in decimal and
// left-padded with "0" to three characters, mixed with the two digits of a
// random number r: n r1 r2 / d2 r1 d1 r2 d3 / r1 d2 r2 d1 d3 / r1 n r2.
// The result is reversible: it is never logged nor shown.
QByteArray codificarSenha(QStringView senha, const FonteAleatoria &aleatorio);
// The same with a fresh random source.
QByteArray codificarSenha(QStringView senha);

// The program version as the server reads it: "7.25" gives "0725".
QByteArray campoVersao();

// The sending login line "00V" + version + CPF + encoded password + CR LF.
QByteArray linhaLoginEnvio(const QString &cpf, const QByteArray &senhaCodificada);

// A line as traces may show it: the password of a login line is masked
// ("00V0725<CPF>*****"), control characters are escaped.
QString linhaParaRastro(const QByteArray &linha);

} // namespace diads::internet
