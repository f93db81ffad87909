#!/usr/bin/python3
"""Simulated tax-authority server for sending declarations, updating the
accountant's registration data and program updates: the line dialogue on TCP,
the FTP upload and the update folder, on 127.0.0.1 only.

It shares no code with the program: it decodes passwords with its own table of
accounts, checks the uploaded archive itself and answers 02 only after the
archive arrived and checked out. When ready it prints one line
"PORTAS <line port> <ftp port>". A fault mode (--falha) makes it misbehave in
one way so that the client's handling of it can be shown. See
docs/servidor-simulado.md.
"""

import argparse
import asyncio
import datetime
import logging
import os
import sys
import tempfile
import threading
import zipfile

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer

FALHAS = [
    "nenhuma",
    "queda-login",         # closes the connection after the login line
    "queda-envio",         # closes the connection when the upload starts (51)
    "mudo",                # never answers anything
    "sem-pong",            # never answers a keep-alive probe (and holds 02 --atraso seconds)
    "lento",               # each reply --atraso seconds late
    "lixo",                # a reply that is not a reply instead of 00
    "protocolo-invalido",  # 00 with a number that is not six digits
    "protocolo-repetido",  # the same protocol number in every conversation
    "sem-55",              # no connection time stamp
    "erro-login",          # 99 to the login
    "erro-envio",          # 99 (a failed transfer) after the upload started
    "sem-02",              # never confirms the archive
    "sem-25",              # never answers the registration-data change (21)
    "juntas",              # 55 and 00 in one segment
    "byte-a-byte",         # every reply one byte per segment
    "ftp-recusa",          # the FTP login is refused
    "ftp-queda",           # the FTP connection drops during the upload
]

TABELAS = ["CERTIFIC.DB", "DECCAFE.DB", "DIASIMPL.DB", "MOVCAFE.DB", "KADCONTR.DB", "KADDIA.DB",
           "KADDIA2.DB", "UFIR.DB"]
MAXIMO_LINHA = 4096


# --- passwords -----------------------------------------------------------

def _padrao(posicao, codigo):
    """What character `codigo` at `posicao` (from 1) becomes; "?" is a random digit."""
    resto = posicao % 4
    n = {1: 1098 - 9 * codigo, 2: 7 * codigo - 210, 3: 8 * codigo - 123, 0: 3 * codigo + 206}[resto]
    d = str(n).rjust(3, "0")
    if resto == 1:
        return d + "??"
    if resto == 2:
        return d[1] + "?" + d[0] + "?" + d[2]
    if resto == 3:
        return "?" + d[1] + "?" + d[0] + d[2]
    return "?" + d + "?"


_PADROES = {resto: [(c, _padrao(resto if resto else 4, c)) for c in range(256)] for resto in range(4)}


def _casa(padrao, texto, i):
    if i + len(padrao) > len(texto):
        return False
    for k, ch in enumerate(padrao):
        t = texto[i + k]
        if (ch == "?" and not t.isdigit()) or (ch != "?" and ch != t):
            return False
    return True


def decodificar_senha(texto, limite=64, aceitos=range(256)):
    """Every password (Windows-1252 bytes among `aceitos`) the encoded text can stand for."""
    achadas = []

    def seguir(i, posicao, codigos):
        if len(achadas) >= limite:
            return
        if i == len(texto):
            achadas.append(bytes(codigos))
            return
        for codigo, padrao in _PADROES[posicao % 4]:
            if codigo in aceitos and _casa(padrao, texto, i):
                seguir(i + len(padrao), posicao + 1, codigos + [codigo])

    seguir(0, 1, [])
    return achadas


# --- the archive ---------------------------------------------------------

def arquivo_valido(caminho):
    try:
        with zipfile.ZipFile(caminho) as z:
            if z.testzip() is not None:
                return False
            nomes = [n.upper() for n in z.namelist()]
            if any("/" in n or "\\" in n or ".." in n for n in nomes):
                return False
            return all(t in nomes for t in TABELAS) and "ADC.DB" in nomes
    except (OSError, zipfile.BadZipFile):
        return False


# --- the server ----------------------------------------------------------

class Servidor:
    def __init__(self, args):
        self.args = args
        self.falha = args.falha
        self.contas = {}
        self.emails = {}
        for conta in args.conta:
            cpf, _, senha = conta.partition(":")
            self.contas[cpf] = senha.encode("cp1252")
        self.proximo_protocolo = args.protocolo
        self.esperando = {}  # archive name -> queue of the conversation waiting for it
        self.escrita = {}  # connection -> lock of its writes
        self.loop = None
        self.transcricao = open(args.transcricao, "a", encoding="utf-8") if args.transcricao else None
        self.pasta = args.pasta or tempfile.mkdtemp(prefix="servidor-simulado-")

    def registrar(self, conexao, sentido, linha):
        if not self.transcricao:
            return
        texto = linha.decode("cp1252", "replace")
        if texto[:3] in ("00V", "20V") and len(texto) > 18:
            texto = texto[:18] + "*****"
        elif texto.startswith("21"):
            texto = "21*****"
        self.transcricao.write(f"{conexao} {sentido} {texto!r}\n")
        self.transcricao.flush()

    def agora(self):
        return datetime.datetime.now().strftime("%d/%m/%Y%H:%M:%S")

    def arquivo_recebido(self, caminho):
        nome = os.path.basename(caminho).lower()
        fila = self.esperando.get(nome)
        if fila:
            fila.put_nowait(("arquivo", caminho))

    async def responder(self, writer, conexao, linha):
        if self.falha == "mudo":
            return
        dados = linha.encode("cp1252") + b"\r\n"
        if self.falha == "lento":
            await asyncio.sleep(self.args.atraso)
        # Replies of the dialogue and answers to probes never mix their bytes.
        async with self.escrita.setdefault(conexao, asyncio.Lock()):
            try:
                await self.escrever(writer, conexao, dados)
            except ConnectionError:
                pass  # the client is gone: its own side reports it

    async def escrever(self, writer, conexao, dados):
        self.registrar(conexao, "S>", dados)
        if self.falha == "byte-a-byte":
            for i in range(len(dados)):
                writer.write(dados[i:i + 1])
                await writer.drain()
                await asyncio.sleep(0.002)
        else:
            writer.write(dados)
            await writer.drain()

    async def ler(self, reader, writer, conexao, fila):
        respostas = set()  # answers to probes under way, each on its own
        try:
            while True:
                linha = await reader.readuntil(b"\r\n")
                self.registrar(conexao, "C>", linha)
                if linha == b"50\r\n":
                    if self.falha != "sem-pong":
                        respostas.add(asyncio.create_task(self.responder(writer, conexao, "50")))
                        respostas = {t for t in respostas if not t.done()}
                    continue
                await fila.put(("linha", linha[:-2]))
        except (asyncio.IncompleteReadError, asyncio.LimitOverrunError, ConnectionError):
            await fila.put(("fim", None))

    async def conversa(self, reader, writer):
        conexao = writer.get_extra_info("peername")[1]
        fila = asyncio.Queue()
        leitor = asyncio.create_task(self.ler(reader, writer, conexao, fila))
        try:
            await self.dialogo(writer, conexao, fila)
        finally:
            leitor.cancel()
            self.escrita.pop(conexao, None)
            writer.close()

    async def esperar(self, fila, *linhas):
        """The next client line among `linhas` (others are a fault of the client)."""
        while True:
            tipo, valor = await fila.get()
            if tipo == "fim":
                return None
            if tipo == "linha":
                return valor if valor in linhas else b"?"
            if tipo == "arquivo":
                return ("arquivo", valor)

    async def dialogo(self, writer, conexao, fila):
        tipo, login = await fila.get()
        if tipo != "linha":
            return
        if self.falha == "queda-login":
            return
        texto = login.decode("cp1252", "replace")
        if self.falha == "erro-login":
            await self.responder(writer, conexao, "99Acesso bloqueado.\x07\x1b[2J")
            return
        if texto.startswith("20V") and texto[3:7] == self.args.versao:
            await self.cadastro(writer, conexao, fila, texto)
            return
        if not texto.startswith("00V") or texto[3:7] != self.args.versao:
            await self.responder(writer, conexao, "99Versão do programa não aceita.")
            return
        cpf, codificada = texto[7:18], texto[18:]
        senha = self.contas.get(cpf)
        if senha is None or senha not in decodificar_senha(codificada):
            await self.responder(writer, conexao, "99CPF ou senha inválidos.")
            return
        protocolo = self.proximo_protocolo
        if self.falha != "protocolo-repetido":
            self.proximo_protocolo += 1
        numero = f"{protocolo:06d}" if self.falha != "protocolo-invalido" else "12A45B"
        if self.falha == "juntas":
            await self.responder(writer, conexao, "55" + self.agora() + "\r\n00" + numero)
        else:
            if self.falha != "sem-55":
                await self.responder(writer, conexao, "55" + self.agora())
            await self.responder(writer, conexao, "xx protocolo" if self.falha == "lixo" else "00" + numero)
        if await self.esperar(fila, b"01") != b"01":
            return
        nome = f"{protocolo:06d}.quo"
        self.esperando[nome] = fila
        try:
            await self.responder(writer, conexao, "01" + self.agora())
            # The upload may land before the client's 51 or 52 is read.
            chegou, iniciou, terminou = None, False, False
            while chegou is None or not terminou:
                evento = await self.esperar(fila, b"51", b"52")
                if evento is None or evento == b"?":
                    return
                if evento == b"51" and not iniciou:
                    iniciou = True
                    if self.falha == "queda-envio":
                        return
                    if self.falha == "erro-envio":
                        await self.responder(writer, conexao, "9999Falha na transferência do arquivo.")
                        return
                elif evento == b"52" and iniciou:
                    terminou = True
                elif isinstance(evento, tuple):
                    chegou = evento[1]
                else:
                    return
            if not arquivo_valido(chegou):
                await self.responder(writer, conexao, "9999Arquivo recebido com erro.")
                return
            if self.falha == "sem-02":
                await asyncio.Event().wait()
            if self.falha == "sem-pong":
                await asyncio.sleep(self.args.atraso)
            await self.responder(writer, conexao, "02" + self.agora())
            await self.esperar(fila)  # until the client closes
        finally:
            self.esperando.pop(nome, None)

    async def cadastro(self, writer, conexao, fila, login):
        """The registration-data dialogue: 20V login, 20, the client's 21, 25 or 99."""
        cpf, codificada = login[7:18], login[18:]
        senha = self.contas.get(cpf)
        if senha is None or senha not in decodificar_senha(codificada):
            await self.responder(writer, conexao, "99CPF ou senha inválidos.")
            return
        await self.responder(writer, conexao, "xx cadastro" if self.falha == "lixo" else "20")
        tipo, linha = await fila.get()
        if tipo != "linha" or not linha.startswith(b"21") or b"#" not in linha:
            return
        nova_codificada, _, email = linha[2:].partition(b"#")
        # Only codes 32 to 122 encode apart from every other character.
        novas = decodificar_senha(nova_codificada.decode("cp1252", "replace"), aceitos=range(32, 123))
        if len(novas) != 1:
            await self.responder(writer, conexao, "99Nova senha ilegível.")
            return
        nova = novas[0]
        if nova == b" " and not email:
            await self.responder(writer, conexao, "99Nenhuma alteração informada.")
            return
        if self.falha == "sem-25":
            await asyncio.Event().wait()
        if nova != b" ":
            self.contas[cpf] = nova
        if email:
            self.emails[cpf] = email.decode("cp1252")
        if self.args.cadastro:
            with open(self.args.cadastro, "a", encoding="utf-8") as f:
                f.write(f"{cpf} {'senha' if nova != b' ' else '-'} {self.emails.get(cpf, '') if email else '-'}\n")
        await self.responder(writer, conexao, "25Dados atualizados com sucesso.")

    def iniciar_ftp(self):
        servidor = self
        autorizador = DummyAuthorizer()
        senha = self.args.senha_ftp if self.falha != "ftp-recusa" else "\x00recusada"
        autorizador.add_user(self.args.usuario_ftp, senha, self.pasta, perm="elw")
        if self.args.atualizacao:
            # The program-update login: its folder, read only.
            autorizador.add_user(self.args.usuario_ftp_atualizacao, self.args.senha_ftp_atualizacao,
                                 self.args.atualizacao, perm="elr")

        class Manipulador(FTPHandler):
            def on_file_received(self, file):
                servidor.loop.call_soon_threadsafe(servidor.arquivo_recebido, file)

            def ftp_STOR(self, file, mode="w"):
                if servidor.falha == "ftp-queda":
                    self.close()
                    return None
                return super().ftp_STOR(file, mode)

        Manipulador.authorizer = autorizador
        Manipulador.banner = "Servidor simulado."
        Manipulador.masquerade_address = "127.0.0.1"
        ftp = FTPServer(("127.0.0.1", self.args.porta_ftp), Manipulador)
        threading.Thread(target=ftp.serve_forever, kwargs={"handle_exit": False}, daemon=True).start()
        return ftp.socket.getsockname()[1]

    async def executar(self):
        self.loop = asyncio.get_running_loop()
        porta_ftp = self.iniciar_ftp()
        linha = await asyncio.start_server(self.conversa, "127.0.0.1", self.args.porta_linha, limit=MAXIMO_LINHA)
        porta_linha = linha.sockets[0].getsockname()[1]
        print(f"PORTAS {porta_linha} {porta_ftp}", flush=True)
        async with linha:
            await linha.serve_forever()


def main():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("--conta", action="append", default=[], metavar="CPF:SENHA",
                   help="an account (repeatable)")
    p.add_argument("--falha", choices=FALHAS, default="nenhuma")
    p.add_argument("--atraso", type=float, default=2.0, help="seconds of delay in the slow mode")
    p.add_argument("--protocolo", type=int, default=1, help="the first protocol number handed out")
    p.add_argument("--versao", default="0725", help="the program version accepted")
    p.add_argument("--porta-linha", type=int, default=0)
    p.add_argument("--porta-ftp", type=int, default=0)
    p.add_argument("--usuario-ftp", default="FTPSendXKqrs")
    p.add_argument("--senha-ftp", default="qUoRxVaLtEmNpz")
    p.add_argument("--pasta", help="where uploads land (a new temporary folder by default)")
    p.add_argument("--atualizacao", help="the program-update folder served to the update login "
                   "(atualizaapp.ini and the packages it names)")
    p.add_argument("--usuario-ftp-atualizacao", default="FTP_renewsQWXYZ")
    p.add_argument("--senha-ftp-atualizacao", default="MORVxqtpl731")
    p.add_argument("--transcricao", help="file for the transcript (passwords masked)")
    p.add_argument("--cadastro", help="file to which each registration-data change is appended "
                   "(CPF, whether the password changed, the new e-mail), never a password")
    args = p.parse_args()
    logging.basicConfig(level=logging.WARNING)
    logging.getLogger("pyftpdlib").setLevel(logging.WARNING)
    try:
        asyncio.run(Servidor(args).executar())
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
