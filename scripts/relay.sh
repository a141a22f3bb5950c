#!/usr/bin/env bash
# The relay of the phone board for a crowd bigger than one PC serves: nginx with its nchan module,
# started in the foreground on a configuration of its own (no change to the system's nginx).
#
#   bash scripts/relay.sh [--porta P] [--segredo S] [--origem http://PC-DO-SALAO:8080]
#                         [--redis redis://HOST:6379] [--pasta DIR] [--pagina DIR] [--endereco IP]
#
# --porta     the port the phones open (8090 when not given)
# --segredo   the secret the program sends with each state (made up and shown when not given)
# --origem    the hall program's own board ("Painel na rede"), asked for the cards the players
#             follow; without it a card cannot be followed through the relay
# --redis     keep the channel in Redis, so that several relays behind one address serve the
#             same draw (each relay started with the same --redis and --segredo)
# --pasta     where the configuration, the pid and nginx's temporary files go (a new
#             temporary folder when not given, removed at the end)
# --pagina    the folder of the page, its script and style (the program's own, in the sources)
# --endereco  the address to listen on (every address when not given)
# Ctrl+C stops it.
set -euo pipefail

aqui="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
porta=8090
segredo=""
origem=""
redis=""
pasta=""
pagina="$aqui/../src/draw/painel"
endereco=""

uso() {
  sed -n '5,6p' "$0" | sed 's/^# *//' >&2
  exit 2
}
while [ $# -gt 0 ]; do
  case "$1" in
    --porta) porta="${2:?}"; shift 2 ;;
    --segredo) segredo="${2:?}"; shift 2 ;;
    --origem) origem="${2:?}"; shift 2 ;;
    --redis) redis="${2:?}"; shift 2 ;;
    --pasta) pasta="${2:?}"; shift 2 ;;
    --pagina) pagina="${2:?}"; shift 2 ;;
    --endereco) endereco="${2:?}"; shift 2 ;;
    *) echo "Opção desconhecida: $1" >&2; uso ;;
  esac
done

if ! [[ "$porta" =~ ^[0-9]+$ ]] || [ "$porta" -lt 1 ] || [ "$porta" -gt 65535 ]; then
  echo "Porta inválida: $porta (um número de 1 a 65535)" >&2
  exit 2
fi
if [ -z "$segredo" ]; then
  segredo="$(head -c 18 /dev/urandom | base64 | tr '+/' '-_')"
  echo "Segredo do relay (informe-o no programa): $segredo" >&2
fi
# The secret goes into the configuration as it is: letters, digits and - _ . ~ only.
if ! [[ "$segredo" =~ ^[A-Za-z0-9._~-]{8,128}$ ]]; then
  echo "Segredo inválido: use de 8 a 128 letras, algarismos ou - _ . ~" >&2
  exit 2
fi
if [ -n "$origem" ] && ! [[ "$origem" =~ ^https?://[][A-Za-z0-9.:-]+/?$ ]]; then
  echo "Origem inválida: $origem (use http://ENDERECO:PORTA)" >&2
  exit 2
fi
if [ -n "$redis" ] && ! [[ "$redis" =~ ^redis://[][A-Za-z0-9.:@-]+(/[0-9]+)?$ ]]; then
  echo "Endereço do Redis inválido: $redis (use redis://HOST:6379)" >&2
  exit 2
fi
for f in index.html app.js estilo.css; do
  if [ ! -r "$pagina/$f" ]; then
    echo "A página do painel não está em $pagina ($f não foi encontrado)." >&2
    exit 1
  fi
done
pagina="$(cd "$pagina" && pwd)"

modulo=""
for m in /usr/lib/nginx/modules/ngx_nchan_module.so /usr/share/nginx/modules/ngx_nchan_module.so; do
  [ -r "$m" ] && modulo="$m" && break
done
if ! command -v nginx > /dev/null 2>&1 && [ ! -x /usr/sbin/nginx ]; then
  echo "O nginx não está instalado (pacotes nginx-light e libnginx-mod-nchan; veja scripts/setup.sh)." >&2
  exit 1
fi
if [ -z "$modulo" ]; then
  echo "O módulo nchan do nginx não está instalado (pacote libnginx-mod-nchan)." >&2
  exit 1
fi
nginx_bin="$(command -v nginx || echo /usr/sbin/nginx)"

temporaria=""
if [ -z "$pasta" ]; then
  pasta="$(mktemp -d "${TMPDIR:-/tmp}/tombolaria-relay.XXXXXX")"
  temporaria="$pasta"
fi
mkdir -p "$pasta/tmp"
pasta="$(cd "$pasta" && pwd)"

# As many phones as this process may hold files: the most the system lets it have.
arquivos="$(ulimit -Hn)"
[ "$arquivos" = unlimited ] && arquivos=1048576
ulimit -n "$arquivos" 2> /dev/null || true
conexoes=$((arquivos - 64))
[ "$conexoes" -gt 65536 ] && conexoes=65536

escuta="$porta"
[ -n "$endereco" ] && escuta="$endereco:$porta"
redis_upstream=""
redis_local=""
if [ -n "$redis" ]; then
  redis_upstream="    upstream redis_painel {
        nchan_redis_server $redis;
    }"
  redis_local="            nchan_redis_pass redis_painel;
"
fi
cartela_cache=""
cartela="        location /cartela/ { return 503; }"
if [ -n "$origem" ]; then
  origem="${origem%/}"
  cartela_cache="    proxy_cache_path $pasta/tmp/cartelas levels=1:2 keys_zone=cartelas:4m max_size=64m inactive=10m;"
  cartela="        location ~ \"^/cartela/[0-9]{1,5}\$\" {
            proxy_pass $origem;
            proxy_http_version 1.1;
            proxy_set_header Connection \"\";
            proxy_cache cartelas;
            proxy_cache_valid 200 404 10s;
            proxy_cache_lock on;
            proxy_cache_use_stale error timeout updating;
            proxy_ignore_headers Cache-Control Expires;
            proxy_hide_header Cache-Control;
            proxy_connect_timeout 2s;
            proxy_read_timeout 5s;
        }
        location /cartela/ { return 404; }"
fi

# Run by root, nginx's workers take an ordinary user, which must be able to write its folders.
usuario=""
if [ "$(id -u)" -eq 0 ]; then
  if id www-data > /dev/null 2>&1; then conta=www-data; else conta=nobody; fi
  usuario="user $conta $(id -gn "$conta");"
  chmod 755 "$pasta"
  chown -R "$conta" "$pasta/tmp"
fi

# The template with its names filled in (bash's own replacement: "&" is taken as it is).
shopt -u patsub_replacement 2> /dev/null || true
texto="$(cat "$aqui/relay/relay.conf.in")"
texto="${texto//@USUARIO@/$usuario}"
texto="${texto//@MODULO@/$modulo}"
texto="${texto//@ARQUIVOS@/$arquivos}"
texto="${texto//@CONEXOES@/$conexoes}"
texto="${texto//@PASTA@/$pasta}"
texto="${texto//@PAGINA@/$pagina}"
texto="${texto//@ESCUTA@/$escuta}"
texto="${texto//@SEGREDO@/$segredo}"
texto="${texto//@REDIS_UPSTREAM@/$redis_upstream}"
texto="${texto//@REDIS_LOCAL@/$redis_local}"
texto="${texto//@CARTELA_CACHE@/$cartela_cache}"
texto="${texto//@CARTELA@/$cartela}"
conf="$pasta/relay.conf"
parcial="$conf.$$.parcial"
if ! { printf '%s\n' "$texto" > "$parcial" && mv "$parcial" "$conf"; } 2> /dev/null; then
  rm -f "$parcial"
  echo "Não foi possível criar o arquivo $conf." >&2
  exit 1
fi

if ! "$nginx_bin" -t -q -p "$pasta" -c "$conf" -e stderr; then
  echo "A configuração do relay não foi aceita pelo nginx ($conf)." >&2
  exit 1
fi
echo "Relay do painel: http://$( [ -n "$endereco" ] && echo "$endereco" || hostname -I 2> /dev/null | awk '{print $1}' | grep . || echo 127.0.0.1):$porta/ (publicação em /painel/publica)" >&2

limpa() {
  [ -n "$temporaria" ] && rm -rf "$temporaria"
}
trap limpa EXIT
# nginx in the foreground; Ctrl+C or a TERM reaches it and it stops.
"$nginx_bin" -p "$pasta" -c "$conf" -e stderr &
filho=$!
trap 'kill -TERM "$filho" 2> /dev/null || true' INT TERM
wait "$filho" || true
wait "$filho" 2> /dev/null || true
