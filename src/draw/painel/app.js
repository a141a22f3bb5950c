// The live board of the draw: receives the whole picture from the caller's computer on the live
// channel (again at every change and at once after a reconnection) and draws it.
(function () {
  "use strict";
  var estado = null;
  var cartela = null; // {cartela, numeros} of the card the player follows
  var letrasPadrao = ["B", "I", "N", "G", "O"];

  function el(id) { return document.getElementById(id); }
  function dois(n) { return (n < 10 ? "0" : "") + n; }
  function cinco(n) { return String(100000 + n).substring(1); }
  function letra(e, b) { return (e.letras || letrasPadrao)[Math.floor((b - 1) / 15)] || ""; }
  function novo(tag, classe, texto) {
    var x = document.createElement(tag);
    if (classe) x.className = classe;
    if (texto !== undefined) x.textContent = texto;
    return x;
  }

  function montaQuadro() {
    var q = el("quadro");
    for (var c = 0; c < 5; c++) {
      q.appendChild(novo("div", "letra", letrasPadrao[c]));
      for (var i = 1; i <= 15; i++) {
        var b = c * 15 + i;
        var d = novo("div", "celula", dois(b));
        d.id = "p" + b;
        d.setAttribute("data-pedra", b);
        q.appendChild(d);
      }
    }
  }

  function desenhaFigura(celulas) {
    var f = novo("div", "figura");
    var k = 0;
    for (var r = 0; r < 5; r++) {
      for (var c = 0; c < 5; c++) {
        // Cells go column by column on the card; the centre of the middle column is free.
        var s = novo("span");
        if (c === 2 && r === 2) { s.className = "centro"; }
        else {
          var pos = c * 5 + r - (c > 2 || (c === 2 && r > 2) ? 1 : 0);
          if (celulas[pos]) s.className = "on";
        }
        f.appendChild(s);
        k++;
      }
    }
    return f;
  }

  function mostraCartela() {
    var box = el("cartela");
    box.textContent = "";
    if (!cartela) return;
    var sorteadas = {};
    (estado ? estado.pedras : []).forEach(function (b) { sorteadas[b] = true; });
    box.appendChild(novo("div", "", "Cartela " + cinco(cartela.cartela)));
    var g = novo("div", "grade");
    var letras = (estado && estado.letras) || letrasPadrao;
    letras.forEach(function (l) { g.appendChild(novo("div", "cab", l)); });
    var faltam = 0;
    for (var r = 0; r < 5; r++) {
      for (var c = 0; c < 5; c++) {
        if (c === 2 && r === 2) { g.appendChild(novo("div", "casa livre", "LIVRE")); continue; }
        var pos = c * 5 + r - (c > 2 || (c === 2 && r > 2) ? 1 : 0);
        var n = cartela.numeros[pos];
        var marcada = !!sorteadas[n];
        if (!marcada) faltam++;
        g.appendChild(novo("div", "casa" + (marcada ? " marcada" : ""), dois(n)));
      }
    }
    box.appendChild(g);
    var f = novo("div", "faltam", faltam === 0 ? "Cartela cheia!" : "Faltam " + faltam + (faltam === 1 ? " pedra" : " pedras"));
    f.id = "faltam";
    box.appendChild(f);
    if (cartela.validada === false)
      box.appendChild(novo("div", "erro", "Cartela não validada: não concorre"));
  }

  function mostra(e) {
    estado = e;
    el("titulo").textContent = e.titulo || "Sorteio";
    el("rodada").textContent = e.rodada || "";
    document.querySelectorAll("#quadro .letra").forEach(function (d, i) { d.textContent = (e.letras || letrasPadrao)[i]; });
    var sorteadas = {};
    e.pedras.forEach(function (b) { sorteadas[b] = true; });
    for (var b = 1; b <= 75; b++) {
      var d = el("p" + b);
      d.className = "celula" + (sorteadas[b] ? " sorteada" : "") + (b === e.ultima ? " ultima" : "");
    }
    var u = el("ultima");
    u.className = "bola grande" + (e.ultima ? "" : " vazia");
    u.querySelector(".letra").textContent = e.ultima ? letra(e, e.ultima) : "";
    u.querySelector(".numero").textContent = e.ultima ? dois(e.ultima) : "--";
    el("contagem").textContent = e.encerrado ?
      "Sorteio encerrado" + (e.codigo ? " · Código de verificação: " + e.codigo : "") :
      (e.sorteadas > 0 ? "Pedra " + e.sorteadas + " de 75" : (e.emSorteio ? "Pedra 0 de 75" : "Aguardando o sorteio"));
    var rec = el("recentes");
    rec.textContent = "";
    e.pedras.slice(-6, -1).reverse().forEach(function (b) {
      rec.appendChild(novo("div", "bola pequena", letra(e, b) + dois(b)));
    });
    var p = el("padroes");
    p.textContent = "";
    (e.figuras || []).forEach(function (fig) {
      var box = novo("div", "padrao");
      if (fig.celulas.some(function (x) { return x; })) box.appendChild(desenhaFigura(fig.celulas));
      else box.appendChild(novo("span", "texto", "★"));
      box.appendChild(novo("div", "", fig.legenda));
      p.appendChild(box);
    });
    var aviso = el("aviso");
    aviso.textContent = "";
    // The announcement of the feed: the winners of the ball, the tie-break as its numbers come,
    // or the wins a take-back undid (never shown as a win).
    var a = e.anuncioAtual;
    if (a && a.tipo === "retirada") {
      aviso.appendChild(novo("div", "", a.texto));
    } else {
      (e.anuncio || []).forEach(function (g) {
        var t = a && a.tipo === "pedraMaior" ?
          "Pedra maior — Cartela " + cinco(g.cartela) + " — " + g.tipo + ": " + g.pedraMaior :
          "BINGO! Cartela " + cinco(g.cartela) + " — " + g.tipo;
        aviso.appendChild(novo("div", "", t));
      });
    }
    aviso.hidden = !aviso.childNodes.length;
    var lista = el("ganhadores");
    lista.textContent = "";
    (e.ganhadores || []).forEach(function (g) {
      lista.appendChild(novo("li", "", "Cartela " + cinco(g.cartela) + " — " + g.tipo + " (" + g.pedras + " pedras)"));
    });
    el("secaoGanhadores").hidden = !(e.ganhadores && e.ganhadores.length);
    mostraCartela();
  }

  function segue(numero) {
    fetch("/cartela/" + numero).then(function (r) {
      if (!r.ok) throw new Error(r.status);
      return r.json();
    }).then(function (c) {
      cartela = c;
      try { localStorage.setItem("cartela", String(numero)); } catch (x) {}
      mostraCartela();
    }).catch(function () {
      cartela = null;
      el("cartela").textContent = "";
      el("cartela").appendChild(novo("div", "erro", "Cartela " + numero + " não encontrada."));
    });
  }

  el("formCartela").addEventListener("submit", function (ev) {
    ev.preventDefault();
    var t = el("numeroCartela").value.trim();
    if (/^[0-9]{1,5}$/.test(t) && Number(t) > 0) segue(Number(t));
  });

  function liga() {
    var ws = new WebSocket((location.protocol === "https:" ? "wss://" : "ws://") + location.host + "/ao-vivo");
    ws.onopen = function () { el("ligacao").className = "ligado"; el("ligacao").textContent = "ao vivo"; };
    ws.onmessage = function (m) { try { mostra(JSON.parse(m.data)); } catch (x) {} };
    ws.onclose = function () {
      el("ligacao").className = "desligado";
      el("ligacao").textContent = "reconectando…";
      setTimeout(liga, 1000);
    };
  }

  montaQuadro();
  fetch("/estado").then(function (r) { return r.json(); }).then(function (e) { if (!estado) mostra(e); }).catch(function () {});
  liga();
  var guardada = null;
  try { guardada = localStorage.getItem("cartela"); } catch (x) {}
  if (guardada) { el("numeroCartela").value = guardada; segue(Number(guardada)); }
})();
