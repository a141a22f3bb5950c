#!/usr/bin/env python3
"""Autoteste: monta registros à mão e confere a resposta do verificador."""
import hashlib
import hmac
import os
import subprocess
import sys
import tempfile

AQUI = os.path.dirname(os.path.abspath(__file__))
SEMENTE = bytes(range(32))


def registro(textos, fim='\n'):
    """Linhas TEMPO<TAB>TEXTO<TAB>HASH encadeadas."""
    h, saida = '', []
    for i, tx in enumerate(textos):
        tempo = '2026-12-13T20:05:%02d.042' % i
        h = hashlib.sha256((h + tempo + '\t' + tx).encode()).hexdigest()
        saida.append(tempo + '\t' + tx + '\t' + h)
    return (fim.join(saida) + fim).encode()


def fluxo(semente):
    i = 0
    while True:
        m = hmac.new(semente, i.to_bytes(8, 'big'), hashlib.sha256).digest()
        i += 1
        yield int.from_bytes(m[:4], 'big')


def escolha(f, n):
    for x in f:
        if x < 2**32 - 2**32 % n:
            return x % n


def eletronico(semente=SEMENTE, revela=True):
    """Registro eletrônico válido: 5 pedras, devolução, troca, clique, retirada, desempate."""
    f, marcadas = fluxo(semente), []
    sorteia = lambda: [n for n in range(1, 76) if n not in marcadas][
        escolha(f, 75 - len(marcadas))]
    tx = ['Compromisso SHA-256 da semente: ' + hashlib.sha256(semente).hexdigest(),
          'Início do sorteio: eletrônico; rodadas: 1; padrões: cheia']
    for _ in range(5):
        n = sorteia(); marcadas.append(n)
        tx.append('Pedra marcada: %02d (sorteio eletrônico)' % n)
    tx.append('Prioridade: pedra devolvida: %02d' % sorteia())
    aa = sorteia()
    bb = next(n for n in range(1, 76) if n not in marcadas and n != aa)
    tx.append('Prioridade: pedra trocada: %02d pela %02d' % (aa, bb))
    tx.append('Pedra marcada: %02d (sorteio eletrônico)' % bb); marcadas.append(bb)
    c = next(n for n in range(1, 76) if n not in marcadas)
    tx.append('Pedra marcada: %02d (clique)' % c); marcadas.append(c)
    tx.append('Pedra retirada: %02d' % c); marcadas.remove(c)
    n = sorteia(); marcadas.append(n)
    tx.append('Pedra marcada: %02d (sorteio eletrônico)' % n)
    tx.append('Vencedora: cartela 12')
    tx.append('Pedra maior: 3 cartelas concorrendo, números de 1 a 4')
    dados = []
    for cartela in (3, 7, 12):
        v = 1 + escolha(f, 4)
        while v in dados:
            v = 1 + escolha(f, 4)
        dados.append(v)
        tx.append('Pedra maior: número %d para a cartela %d, cheia' % (v, cartela))
    if revela:
        tx.append('Semente revelada: ' + semente.hex())
    tx.append('Fim do sorteio')
    return tx


def manual():
    return ['Início do sorteio: manual; rodadas: 1; padrões: linha; cartelas concorrentes: 3; '
            'SHA-256 das cartelas: ' + hashlib.sha256(b'3,7,12').hexdigest(),
            'Pedra marcada: 07 (digitada)', 'Pedra marcada: 42 (clique)',
            'Pedra maior: 2 cartelas concorrendo, números de 1 a 3',
            'Pedra maior: número 3 para a cartela 3, linha',
            'Pedra maior: número 1 para a cartela 7, linha', 'Fim do sorteio']


def roda(dados):
    with tempfile.NamedTemporaryFile(delete=False) as arq:
        arq.write(dados)
    try:
        r = subprocess.run([sys.executable, os.path.join(AQUI, 'verifica_registro.py'), arq.name],
                           capture_output=True, text=True)
    finally:
        os.unlink(arq.name)
    return r.returncode, r.stdout.strip()


def troca(tx, i, novo):
    tx = list(tx); tx[i] = novo; return tx


def main():
    e, m = eletronico(), manual()
    ne = len(e)
    bolas = [i for i, t in enumerate(e) if 'eletrônico)' in t or t.startswith('Prioridade')]
    errada = e[2][:15] + '%02d' % (int(e[2][15:17]) % 75 + 1) + e[2][17:]
    adulterado = registro(e).replace(e[4].encode(), e[4].replace('marcada', 'marcado').encode())
    outra = hashlib.sha256(b'outra').digest().hex()
    casos = [
        ('eletronico valido', registro(e), 0, 'OK %d' % ne),
        ('eletronico com CRLF', registro(e, '\r\n'), 0, 'OK %d' % ne),
        ('manual valido', registro(m), 0, 'OK %d' % len(m)),
        ('vazio', b'', 0, 'OK 0'),
        ('texto adulterado', adulterado, 1, 'FALHA LINHA 5: hash nao confere'),
        ('linha removida', b''.join(registro(e).splitlines(True)[:3] + registro(e).splitlines(True)[4:]),
         1, 'FALHA LINHA 4: hash nao confere'),
        ('linhas trocadas de ordem', b''.join([registro(e).splitlines(True)[i] for i in (0, 1, 3, 2)]),
         1, 'FALHA LINHA 3: hash nao confere'),
        ('cortado', registro(e)[:-5], 1, 'CORTADO %d' % (ne - 1)),
        ('hash em maiusculas', maiusculas(registro(m)),
         1, 'FALHA LINHA 1: linha malformada'),
        ('dois campos', registro(m).replace(b'\t', b' ', 1), 1, 'FALHA LINHA 1: linha malformada'),
        ('semente nao revelada', registro(eletronico(revela=False)), 1,
         'NAO CONFERIDO %d %d 3' % (ne - 1, len(bolas))),
        ('pedra errada', registro(troca(e, 2, errada)), 1,
         'FALHA LINHA 3: pedra nao e a dada pela semente'),
        ('pedra apos troca errada', registro(troca(e, 9, 'Pedra marcada: 00 (sorteio eletrônico)')),
         1, 'FALHA LINHA 10: pedra nao e a posta pela troca'),
        ('semente nao confere', registro(troca(e, ne - 2, 'Semente revelada: ' + outra)), 1,
         'FALHA LINHA %d: semente nao confere com o compromisso' % (ne - 1)),
        ('desempate fora da faixa', registro(troca(m, 5, 'Pedra maior: número 4 para a cartela 7, linha')),
         1, 'FALHA LINHA 6: numero de desempate fora de 1..P'),
        ('desempate repetido', registro(troca(m, 5, 'Pedra maior: número 3 para a cartela 7, linha')),
         1, 'FALHA LINHA 6: numero de desempate repetido'),
        ('desempate diferente da semente', registro(troca(e, ne - 3, desempate_errado(e, ne - 3))),
         1, 'FALHA LINHA %d: numero de desempate nao e o dado pela semente' % (ne - 2)),
        ('primeira linha estranha', registro(['Fim do sorteio']), 1,
         'FALHA LINHA 1: primeira linha nao e compromisso nem inicio'),
    ]
    erros = 0
    for nome, dados, rc, esperado in casos:
        r = roda(dados)
        ok = r == (rc, esperado)
        erros += not ok
        print('%-32s %s %s' % (nome, 'ok' if ok else 'ERRO', '' if ok else '%r != %r' % (r, (rc, esperado))))
    print('falhas: %d de %d' % (erros, len(casos)))
    sys.exit(1 if erros else 0)


def maiusculas(dados):
    """Põe em maiúsculas o HASH da primeira linha."""
    tempo, texto, resto = dados.split(b'\t', 2)
    return b'\t'.join([tempo, texto, resto.upper()])


def desempate_errado(e, i):
    """Troca o número de desempate da linha i por outro ainda livre em 1..4."""
    dados = [int(t.split()[3]) for t in e[i - 2:i] if t.startswith('Pedra maior: número')]
    atual = int(e[i].split()[3])
    outro = next(n for n in range(1, 5) if n not in dados and n != atual)
    return e[i].replace('número %d ' % atual, 'número %d ' % outro)


if __name__ == '__main__':
    main()
