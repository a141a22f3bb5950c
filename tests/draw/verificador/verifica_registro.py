#!/usr/bin/env python3
"""Verifica um registro de sorteio encadeado por SHA-256.

Uso: python3 verifica_registro.py ARQUIVO
Imprime uma linha: OK N | FALHA LINHA K: motivo | CORTADO K | NAO CONFERIDO K B T
"""
import hashlib
import hmac
import sys

BOLAS = range(1, 76)  # as pedras, de 01 a 75
COMPROMISSO = 'Compromisso SHA-256 da semente: '
INICIO = 'Início do sorteio:'
SEMENTE = 'Semente revelada: '
MARCADA = 'Pedra marcada: '
MODOS = ('(sorteio eletrônico)', '(clique)', '(digitada)', '(retomada do último sorteio)')
RETIRADA = 'Pedra retirada: '
DEVOLVIDA = 'Prioridade: pedra devolvida: '
TROCADA = 'Prioridade: pedra trocada: '
DESEMPATE = 'Pedra maior: '
CONCORRENDO = ' cartelas concorrendo, números de 1 a '
NUMERO = 'Pedra maior: número '


class Falha(Exception):
    pass


def hex64(s):
    return len(s) == 64 and all(c in '0123456789abcdef' for c in s)


def inteiro(s):
    if not s or not all(c in '0123456789' for c in s):
        raise Falha('linha malformada')
    return int(s)


def pedra(s):
    if len(s) != 2:
        raise Falha('linha malformada')
    return inteiro(s)


class Fluxo:
    """Números de 32 bits: 4 primeiros bytes de HMAC-SHA-256(semente, i em 8 bytes)."""

    def __init__(self, semente):
        self.semente, self.i = semente, 0

    def escolha(self, n):
        """Escolha uniforme em 0..n-1, recusando x >= 2^32 - (2^32 mod n)."""
        limite = 2**32 - 2**32 % n
        while True:
            m = hmac.new(self.semente, self.i.to_bytes(8, 'big'), hashlib.sha256).digest()
            self.i += 1
            x = int.from_bytes(m[:4], 'big')
            if x < limite:
                return x % n


def cadeia(dados):
    """Confere a cadeia das linhas inteiras. Devolve (textos, falha, cortado)."""
    partes = dados.split(b'\n')
    cortado = partes.pop() != b''
    textos, anterior = [], b''
    for k, linha in enumerate(partes):
        if linha.endswith(b'\r'):
            linha = linha[:-1]
        try:
            campos = linha.decode('utf-8').split('\t')
        except UnicodeDecodeError:
            return textos, (k, 'nao e UTF-8'), cortado
        if len(campos) != 3 or not hex64(campos[2]):
            return textos, (k, 'linha malformada'), cortado
        tempo, texto, h = campos
        if hashlib.sha256(anterior + (tempo + '\t' + texto).encode()).hexdigest() != h:
            return textos, (k, 'hash nao confere'), cortado
        textos.append(texto)
        anterior = h.encode()
    return textos, None, cortado


def semente_valida(textos):
    """A semente revelada, se o registro é eletrônico e ela confere com o compromisso."""
    if not textos or not textos[0].startswith(COMPROMISSO):
        return None
    c = textos[0][len(COMPROMISSO):]
    for t in textos:
        if t.startswith(SEMENTE):
            s = t[len(SEMENTE):]
            if hex64(s) and hashlib.sha256(bytes.fromhex(s)).hexdigest() == c:
                return bytes.fromhex(s)
            return None
    return None


def confere(textos, semente):
    """Percorre os textos. Devolve (k, motivo) da primeira falha ou None, e as contagens B, T."""
    fluxo = Fluxo(semente) if semente else None
    eletronico = bool(textos) and textos[0].startswith(COMPROMISSO)
    marcadas, compromisso, revelada = set(), None, False
    p, dados, trocada = None, set(), None
    b = t = 0

    def sorteia():
        livres = [n for n in BOLAS if n not in marcadas]
        if not livres:
            raise Falha('nenhuma pedra por sortear')
        return livres[fluxo.escolha(len(livres))]

    for k, tx in enumerate(textos):
        anterior_trocada, trocada = trocada, None
        try:
            if tx.startswith(COMPROMISSO):
                compromisso = tx[len(COMPROMISSO):]
                if k != 0 or not hex64(compromisso):
                    raise Falha('compromisso malformado ou fora da primeira linha')
            elif k == 0 and not tx.startswith(INICIO):
                raise Falha('primeira linha nao e compromisso nem inicio')
            elif k == 1 and eletronico and not tx.startswith(INICIO):
                raise Falha('falta a linha de inicio apos o compromisso')
            elif tx.startswith(SEMENTE):
                s = tx[len(SEMENTE):]
                if not eletronico or revelada or not hex64(s):
                    raise Falha('semente malformada, repetida ou sem compromisso')
                if hashlib.sha256(bytes.fromhex(s)).hexdigest() != compromisso:
                    raise Falha('semente nao confere com o compromisso')
                revelada = True
            elif tx.startswith(MARCADA):
                resto = tx[len(MARCADA):]
                nn, modo = pedra(resto[:2]), resto[3:]
                if resto[2:3] != ' ' or modo not in MODOS:
                    raise Falha('linha malformada')
                if modo == MODOS[0]:
                    b += 1
                    if anterior_trocada is not None:
                        if nn != anterior_trocada:
                            raise Falha('pedra nao e a posta pela troca')
                    elif fluxo and nn != sorteia():
                        raise Falha('pedra nao e a dada pela semente')
                marcadas.add(nn)
            elif tx.startswith(RETIRADA):
                marcadas.discard(pedra(tx[len(RETIRADA):]))
            elif tx.startswith(DEVOLVIDA):
                b += 1
                nn = pedra(tx[len(DEVOLVIDA):])
                if fluxo and nn != sorteia():
                    raise Falha('pedra devolvida nao e a dada pela semente')
            elif tx.startswith(TROCADA):
                b += 1
                resto = tx[len(TROCADA):]
                aa, bb = pedra(resto[:2]), pedra(resto[8:])
                if resto[2:8] != ' pela ':
                    raise Falha('linha malformada')
                if fluxo and aa != sorteia():
                    raise Falha('pedra trocada nao e a dada pela semente')
                trocada = bb
            elif tx.startswith(NUMERO):
                t += 1
                n_txt, sep, cartela = tx[len(NUMERO):].partition(' para a cartela ')
                n = inteiro(n_txt)
                if not sep or p is None:
                    raise Falha('numero de desempate malformado ou sem inicio')
                if not 1 <= n <= p:
                    raise Falha('numero de desempate fora de 1..P')
                if n in dados:
                    raise Falha('numero de desempate repetido')
                if fluxo:
                    v = 1 + fluxo.escolha(p)
                    while v in dados:
                        v = 1 + fluxo.escolha(p)
                    if v != n:
                        raise Falha('numero de desempate nao e o dado pela semente')
                dados.add(n)
            elif tx.startswith(DESEMPATE) and CONCORRENDO in tx:
                k_txt, _, p_txt = tx[len(DESEMPATE):].partition(CONCORRENDO)
                inteiro(k_txt)
                p, dados = inteiro(p_txt), set()
        except Falha as f:
            return (k, str(f)), b, t
    return None, b, t


def verifica(dados):
    textos, falha_cadeia, cortado = cadeia(dados)
    semente = semente_valida(textos)
    falha, b, t = confere(textos, semente)
    falha = falha or falha_cadeia
    if falha:
        return 'FALHA LINHA %d: %s' % (falha[0] + 1, falha[1])
    if cortado:
        return 'CORTADO %d' % len(textos)
    if textos and textos[0].startswith(COMPROMISSO) and semente is None:
        return 'NAO CONFERIDO %d %d %d' % (len(textos), b, t)
    return 'OK %d' % len(textos)


def main():
    if len(sys.argv) != 2:
        print('uso: python3 verifica_registro.py ARQUIVO')
        sys.exit(2)
    with open(sys.argv[1], 'rb') as f:
        resultado = verifica(f.read())
    print(resultado)
    sys.exit(0 if resultado.startswith('OK ') else 1)


if __name__ == '__main__':
    main()
