// The browser side of the web backend (joined to the emscripten output with --pre-js): WebGL
// drawing of the vertex batches the C++ renderer builds, textures decoded by the browser, text
// rasterised with the page's fonts, WebAudio, the IndexedDB mirror of the key-value store, and
// the one-tab lock. The C++ side reaches it through EM_JS calls on `OrvaneWeb`.
var OrvaneWeb = (function () {
  'use strict';
  var W = {
    gl: null, canvas: null, program: null, buffer: null, loc: {},
    textures: [null], freeIds: [], generation: 0,
    store: new Map(), storage: 'none', db: null, storeError: '',
    audio: null, clips: new Map(), channels: new Map(), unlocked: false,
    notice: function (text, badge) {
      var el = document.getElementById('notice');
      if (!el) return;
      el.textContent = text;
      el.hidden = !text;
      el.classList.remove('badge');
      clearTimeout(W.noticeTimer);
      if (text && badge) {
        W.noticeTimer = setTimeout(function () { el.textContent = badge; el.classList.add('badge'); }, 10000);
      }
    },
    fatal: function (text) {
      var el = document.getElementById('fatal');
      if (el) { el.textContent = text; el.hidden = false; }
      var loading = document.getElementById('loading');
      if (loading) loading.hidden = true;
    },
    // The other tab closed: its message goes, the loading line comes back.
    unfatal: function () {
      var el = document.getElementById('fatal');
      if (el) el.hidden = true;
      var loading = document.getElementById('loading');
      if (loading && !W.firstFrameAt) loading.hidden = false;
    },
  };

  // Named moments of the start on the page's timeline (the browser benchmark reads them).
  W.mark = function (name) { if (window.performance && performance.mark) performance.mark('orvane ' + name); };
  W.mark('script');

  // ---- drawing -----------------------------------------------------------------------------
  var VERT = 'attribute vec2 p; attribute vec2 t; attribute vec4 c; uniform vec2 s;' +
    'varying vec2 vt; varying vec4 vc;' +
    'void main(){ vt=t; vc=c; gl_Position=vec4(p.x/s.x*2.0-1.0, 1.0-p.y/s.y*2.0, 0.0, 1.0); }';
  // Textures are premultiplied; the vertex colour is straight alpha.
  var FRAG = 'precision mediump float; varying vec2 vt; varying vec4 vc; uniform sampler2D x;' +
    'uniform float g; void main(){ vec4 k=texture2D(x,vt); vec3 rgb=k.rgb;' +
    'if(g>0.5){ float l=dot(rgb,vec3(0.299,0.587,0.114)); rgb=vec3(l); }' +
    'gl_FragColor=vec4(rgb*vc.rgb, k.a)*vc.a; }';

  W.initGl = function (canvas) {
    if (W.gl) return true;  // made while the downloads were still arriving
    W.canvas = canvas;
    var gl = canvas.getContext('webgl', {alpha: false, antialias: false, depth: false,
      stencil: false, premultipliedAlpha: true, preserveDrawingBuffer: true});  // idle frames draw nothing
    if (!gl) return false;
    W.gl = gl;
    function shader(type, src) {
      var sh = gl.createShader(type); gl.shaderSource(sh, src); gl.compileShader(sh); return sh;
    }
    var prog = gl.createProgram();
    gl.attachShader(prog, shader(gl.VERTEX_SHADER, VERT));
    gl.attachShader(prog, shader(gl.FRAGMENT_SHADER, FRAG));
    gl.linkProgram(prog);
    if (!gl.getProgramParameter(prog, gl.LINK_STATUS)) return false;
    gl.useProgram(prog);
    W.program = prog;
    W.loc = {p: gl.getAttribLocation(prog, 'p'), t: gl.getAttribLocation(prog, 't'),
      c: gl.getAttribLocation(prog, 'c'), s: gl.getUniformLocation(prog, 's'),
      g: gl.getUniformLocation(prog, 'g'), x: gl.getUniformLocation(prog, 'x')};
    W.buffer = gl.createBuffer();
    gl.bindBuffer(gl.ARRAY_BUFFER, W.buffer);
    gl.enableVertexAttribArray(W.loc.p);
    gl.enableVertexAttribArray(W.loc.t);
    gl.enableVertexAttribArray(W.loc.c);
    gl.vertexAttribPointer(W.loc.p, 2, gl.FLOAT, false, 20, 0);
    gl.vertexAttribPointer(W.loc.t, 2, gl.FLOAT, false, 20, 8);
    gl.vertexAttribPointer(W.loc.c, 4, gl.UNSIGNED_BYTE, true, 20, 16);
    gl.uniform1i(W.loc.x, 0);
    gl.enable(gl.BLEND);
    gl.blendFunc(gl.ONE, gl.ONE_MINUS_SRC_ALPHA);
    gl.pixelStorei(gl.UNPACK_PREMULTIPLY_ALPHA_WEBGL, true);
    // Texture 0: one white pixel, for fills and sprites still loading.
    var white = gl.createTexture();
    gl.bindTexture(gl.TEXTURE_2D, white);
    gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA, 1, 1, 0, gl.RGBA, gl.UNSIGNED_BYTE,
      new Uint8Array([255, 255, 255, 255]));
    W.textures[0] = {tex: white, ready: true};
    // Texture 1: the soft round dot particles are drawn with.
    var d = document.createElement('canvas');
    d.width = d.height = 32;
    var dc = d.getContext('2d');
    var grad = dc.createRadialGradient(16, 16, 0, 16, 16, 16);
    grad.addColorStop(0, 'rgba(255,255,255,1)');
    grad.addColorStop(1, 'rgba(255,255,255,0)');
    dc.fillStyle = grad;
    dc.fillRect(0, 0, 32, 32);
    W.textures[1] = {tex: null, ready: false};
    upload(W.textures[1], d);
    return true;
  };

  // ---- content -----------------------------------------------------------------------------
  // Every content file arrives in one pack (orvane.pack, see ContentPack.h): "OVP1", the index
  // length, the index ("path\toffset\tsize" lines), the bytes. The program takes a copy into
  // its memory at start; sprites and sounds are read from there.
  W.packIndex = new Map();
  W.packBytes = null;
  W.packPtr = 0;
  W.openPack = function (buffer) {
    var bytes = new Uint8Array(buffer);
    if (bytes.length < 8 || String.fromCharCode(bytes[0], bytes[1], bytes[2], bytes[3]) !== 'OVP1')
      throw new Error('not a content pack');
    var n = bytes[4] | bytes[5] << 8 | bytes[6] << 16 | bytes[7] << 24;
    var base = 8 + n;
    new TextDecoder().decode(bytes.subarray(8, base)).split('\n').forEach(function (line) {
      var f = line.split('\t');
      if (f.length === 3) W.packIndex.set(f[0], [base + Number(f[1]), Number(f[2])]);
    });
    W.packBytes = bytes;
  };
  W.takePack = function (sizeOut) {
    var bytes = W.packBytes;
    if (!bytes) return 0;
    var ptr = _malloc(bytes.length);
    if (!ptr) return 0;
    HEAPU8.set(bytes, ptr);
    HEAP32[sizeOut >> 2] = bytes.length;
    W.packPtr = ptr;
    W.packBytes = null;  // one copy is enough
    return ptr;
  };
  // A content file's bytes (a view: copy before keeping them), or null when there is none.
  // Paths arrive relative to the content folder, or already under "/content/".
  W.readContent = function (path) {
    var e = W.packIndex.get(path.replace(/^\/content\//, ''));
    if (!e) return null;
    return W.packPtr ? HEAPU8.subarray(W.packPtr + e[0], W.packPtr + e[0] + e[1])
                     : W.packBytes.subarray(e[0], e[0] + e[1]);
  };

  function newId(entry) {
    var id = W.freeIds.length ? W.freeIds.pop() : W.textures.length;
    W.textures[id] = entry;
    return id;
  }

  function upload(entry, source) {
    var gl = W.gl;
    var tex = gl.createTexture();
    gl.bindTexture(gl.TEXTURE_2D, tex);
    gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA, gl.RGBA, gl.UNSIGNED_BYTE, source);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MIN_FILTER, gl.LINEAR);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MAG_FILTER, gl.LINEAR);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_S, gl.CLAMP_TO_EDGE);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_T, gl.CLAMP_TO_EDGE);
    entry.tex = tex;
    entry.ready = true;
    W.generation++;
  }

  // A sprite by content path, decoded by the browser (PNG, or SVG rasterised at `w` x `h`
  // pixels). Drawn as nothing until decoded; the generation tells the loop to redraw then.
  // Decoding starts after the frame that asked (none of them could show in it anyway), so the
  // frame is not held up by making dozens of images.
  W.pendingTextures = 0;
  var decodeQueue = [];
  W.loadTexture = function (path, w, h) {
    var entry = {tex: null, ready: false};
    var id = newId(entry);
    W.pendingTextures++;
    decodeQueue.push([id, entry, path, w, h]);
    if (decodeQueue.length === 1) setTimeout(decodeQueued, 0);
    return id;
  };
  function decodeQueued() {
    decodeQueue.splice(0).forEach(function (q) { decode(q[0], q[1], q[2], q[3], q[4]); });
  }
  function settle(entry) {
    if (entry.settled) return;
    entry.settled = true;
    W.pendingTextures--;
  }
  // The SVG's own size set to the raster size (its viewBox scales the picture), so the image
  // itself is uploaded: no canvas to draw it into and read back.
  function sizedSvg(bytes, w, h) {
    var text = new TextDecoder().decode(bytes);
    var m = /<svg\b[^>]*>/i.exec(text);
    if (!m || !/\sviewBox\s*=/.test(m[0])) return null;
    var tag = m[0].replace(/\s(width|height)\s*=\s*("[^"]*"|'[^']*')/g, '')
      .replace(/^<svg/i, '<svg width="' + w + '" height="' + h + '"');
    return text.slice(0, m.index) + tag + text.slice(m.index + m[0].length);
  }
  function decode(id, entry, path, w, h) {
    if (W.textures[id] !== entry) { settle(entry); return; }  // freed before it was decoded
    var bytes = W.readContent(path);
    if (!bytes) {
      console.warn('sprite "' + path + '" is missing');
      entry.failed = true;
      settle(entry);
      return;
    }
    var svg = /\.svg$/i.test(path);
    var cw = Math.max(1, Math.min(2048, w || 1)), ch = Math.max(1, Math.min(2048, h || 1));
    var sized = svg && w > 0 && h > 0 ? sizedSvg(bytes, cw, ch) : null;
    var url = URL.createObjectURL(new Blob([sized || bytes], {type: svg ? 'image/svg+xml' : 'image/png'}));
    var img = new Image();
    img.onload = function () {
      URL.revokeObjectURL(url);
      settle(entry);
      if (W.textures[id] !== entry) return;
      if (sized || !svg) {
        upload(entry, img);
        return;
      }
      // An SVG without a viewBox (or size) is drawn to the raster size on a canvas.
      cw = Math.max(1, Math.min(2048, w > 0 ? w : img.naturalWidth || 1));
      ch = Math.max(1, Math.min(2048, h > 0 ? h : img.naturalHeight || 1));
      var c = document.createElement('canvas');
      c.width = cw; c.height = ch;
      c.getContext('2d').drawImage(img, 0, 0, cw, ch);
      upload(entry, c);
    };
    img.onerror = function () {
      URL.revokeObjectURL(url);
      console.warn('sprite "' + path + '" cannot be decoded');
      entry.failed = true;
      settle(entry);
    };
    img.src = url;
  }

  W.freeTexture = function (id) {
    var e = W.textures[id];
    if (!e || id === 0) return;
    if (e.tex) W.gl.deleteTexture(e.tex);
    W.textures[id] = null;
    W.freeIds.push(id);
  };

  W.fonts = '"Orvane Sans", "Noto Sans", "Noto Sans Arabic", "Noto Sans Devanagari", ' +
    '"Noto Sans CJK SC", "Noto Sans SC", "PingFang SC", "Hiragino Sans", "Microsoft YaHei", sans-serif';
  // A text the page's own font files cover (index.html's unicode ranges) names only that face:
  // each family in a list is looked up again at every new size, several ms a size on a slow
  // phone, and the game's texts come in dozens of sizes.
  var ownFont = /^[\u0000-\u024f\u0300-\u04ff\u2000-\u206f\u20ac\u2122\u0600-\u06ff\u0750-\u077f\ufb50-\ufdff\ufe70-\ufeff]*$/;
  W.fontsFor = function (text) { return ownFont.test(text) ? '"Orvane Sans"' : W.fonts; };

  // Wrapped to `wrap` pixels at the line starts the engine marked with U+001F (its rule for
  // every language, Japanese and Chinese punctuation included); explicit newlines kept. A
  // piece's trailing spaces may hang past the edge, as on the desktop.
  function layoutLines(ctx, text, wrap) {
    var lines = [];
    var spaceWidths = {};
    text.split('\n').forEach(function (para) {
      if (!wrap) { lines.push(para.replace(/\x1f/g, '')); return; }
      // Each piece is measured once and the line's width summed (measuring the growing line
      // again for every word was most of a long text's raster time).
      var line = '', lineWidth = 0;
      para.split('\x1f').forEach(function (piece) {
        if (!piece) return;
        var body = piece.replace(/\s+$/, ''), tail = piece.slice(body.length);
        var bw = body ? ctx.measureText(body).width : 0;
        if (tail && !(tail in spaceWidths)) spaceWidths[tail] = ctx.measureText(tail).width;
        var tw = tail ? spaceWidths[tail] : 0;
        if (line && lineWidth + bw > wrap) {
          lines.push(line.replace(/\s+$/, ''));
          line = piece;
          lineWidth = bw + tw;
        } else {
          line += piece;
          lineWidth += bw + tw;
        }
      });
      lines.push(line.replace(/\s+$/, ''));
    });
    return lines;
  }
  W.layoutLines = layoutLines;  // for the browser test

  // Rasterises a text (white; the vertex colour tints it) on the one scratch canvas, sized to
  // the text, and uploads that canvas itself. Returns the texture id (`reuse`, when given, is a
  // text texture to draw into again: a counting score makes no new texture per frame) and
  // writes the pixel size to `out` (two ints). Reading the pixels back (getImageData) cost four
  // times as much as the upload, and a canvas of a text's own cost more still: a new canvas's
  // first drawing was most of a text's time on a slow phone, more than resizing this one.
  var textCanvas = null, textCtx = null;
  W.rasterText = function (text, px, bold, italic, wrap, maxHeight, spacing, align, rich, reuse, out) {
    if (rich) text = text.replace(/<\/?(b|i|color|size|material|quad)(=[^>]*)?>/g, '');
    if (!textCanvas) {
      textCanvas = document.createElement('canvas');
      textCtx = textCanvas.getContext('2d');
    }
    var ctx = textCtx;
    var font = (italic ? 'italic ' : '') + (bold ? 'bold ' : '') + px + 'px ' + W.fontsFor(text);
    ctx.font = font;
    var lines = layoutLines(ctx, text, wrap);
    var lineHeight = Math.ceil(px * 1.2 * (spacing > 0 ? spacing : 1));
    if (maxHeight > 0) {
      var fit = Math.max(1, Math.floor((maxHeight + lineHeight - px * 1.2) / lineHeight));
      if (lines.length > fit) lines.length = fit;
    }
    var widths = lines.map(function (l) { return ctx.measureText(l).width; });
    var width = Math.max(1, Math.ceil(Math.max.apply(null, widths)));
    var pad = Math.ceil(px * 0.1);
    var w = Math.min(4096, width + 2 * pad), h = Math.min(4096, Math.ceil(lineHeight * (lines.length - 1) + px * 1.25) + pad);
    if (textCanvas.width !== w || textCanvas.height !== h) {
      textCanvas.width = w;  // clears it and resets the context's state
      textCanvas.height = h;
    } else {
      ctx.clearRect(0, 0, w, h);
    }
    ctx.font = font;
    ctx.fillStyle = '#fff';
    ctx.textBaseline = 'alphabetic';
    lines.forEach(function (l, i) {
      var x = align === 0 ? pad : align === 1 ? (w - widths[i]) / 2 : w - pad - widths[i];
      ctx.fillText(l, x, Math.round(px * 0.95) + i * lineHeight);
    });
    var gl = W.gl;
    var entry = reuse > 1 && W.textures[reuse] && W.textures[reuse].text ? W.textures[reuse] : null;
    var id = reuse;
    if (!entry) {
      entry = {tex: gl.createTexture(), ready: true, text: true};
      id = newId(entry);
      gl.bindTexture(gl.TEXTURE_2D, entry.tex);
      gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MIN_FILTER, gl.LINEAR);
      gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MAG_FILTER, gl.LINEAR);
      gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_S, gl.CLAMP_TO_EDGE);
      gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_T, gl.CLAMP_TO_EDGE);
    } else {
      gl.bindTexture(gl.TEXTURE_2D, entry.tex);
    }
    gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA, gl.RGBA, gl.UNSIGNED_BYTE, textCanvas);
    HEAP32[out >> 2] = w;
    HEAP32[(out >> 2) + 1] = h;
    return id;
  };

  // Prepares the page's font at the given sizes (pixel size * 2 + bold, from the program) in
  // idle time, a few at a time, so that a text's first use of a size in a game costs no frame
  // the several ms it did. A tiny canvas of its own: nothing here is ever drawn.
  W.warmFonts = function (keys) {
    var queue = keys.slice(), canvas = document.createElement('canvas'), ctx = null;
    canvas.width = canvas.height = 4;
    var idle = window.requestIdleCallback ? function (f) { requestIdleCallback(f, {timeout: 2000}); }
      : function (f) { setTimeout(function () { f({timeRemaining: function () { return 5; }, didTimeout: false}); }, 100); };
    function step(deadline) {
      ctx = ctx || canvas.getContext('2d');
      while (queue.length && (deadline.timeRemaining() > 4 || deadline.didTimeout)) {
        var key = queue.shift();
        ctx.font = (key & 1 ? 'bold ' : '') + (key >> 1) + 'px "Orvane Sans"';
        ctx.fillText('0123456789 Aa+', 0, 2);
        if (deadline.didTimeout) break;  // one per turn when the page never idles
      }
      if (queue.length) idle(step);
    }
    idle(step);
  };

  // One frame: `count` vertices of 20 bytes at `verts`, then `batches` batches of five ints
  // (texture, clip index, grayscale, first vertex, vertex count) at `list`; clips are four
  // ints each at `clips`. The background fills the viewport; the rest is black.
  W.draw = function (verts, count, list, batches, clips, width, height, vp, bg) {
    var gl = W.gl;
    if (!gl) return;
    gl.viewport(0, 0, width, height);
    gl.disable(gl.SCISSOR_TEST);
    gl.clearColor(0, 0, 0, 1);
    gl.clear(gl.COLOR_BUFFER_BIT);
    var v = HEAP32.subarray(vp >> 2, (vp >> 2) + 4);
    var b = HEAPF32.subarray(bg >> 2, (bg >> 2) + 3);
    gl.enable(gl.SCISSOR_TEST);
    gl.scissor(v[0], height - v[1] - v[3], v[2], v[3]);
    gl.clearColor(b[0], b[1], b[2], 1);
    gl.clear(gl.COLOR_BUFFER_BIT);
    gl.uniform2f(W.loc.s, width, height);
    gl.bindBuffer(gl.ARRAY_BUFFER, W.buffer);
    gl.bufferData(gl.ARRAY_BUFFER, HEAPU8.subarray(verts, verts + count * 20), gl.STREAM_DRAW);
    var L = HEAP32.subarray(list >> 2, (list >> 2) + batches * 5);
    var C = HEAP32;
    var clipBase = clips >> 2;
    var lastClip = -1, lastGray = -1, lastTex = -1;
    for (var i = 0; i < batches; i++) {
      var t = L[i * 5], clip = L[i * 5 + 1], gray = L[i * 5 + 2];
      var e = W.textures[t];
      if (!e || !e.ready) continue;
      if (clip !== lastClip) {
        var k = clipBase + clip * 4;
        gl.scissor(C[k], height - C[k + 1] - C[k + 3], Math.max(0, C[k + 2]), Math.max(0, C[k + 3]));
        lastClip = clip;
      }
      if (gray !== lastGray) { gl.uniform1f(W.loc.g, gray); lastGray = gray; }
      if (t !== lastTex) { gl.bindTexture(gl.TEXTURE_2D, e.tex); lastTex = t; }
      gl.drawArrays(gl.TRIANGLES, L[i * 5 + 3], L[i * 5 + 4]);
    }
  };

  // ---- layout ------------------------------------------------------------------------------
  // Writes canvas pixel size, device pixel ratio and the safe-area insets (top, bottom in
  // CSS pixels) into `out` (five floats); resizes the canvas backing store to match.
  W.layout = function (out) {
    var c = W.canvas;
    var dpr = Math.min(window.devicePixelRatio || 1, 3);
    var cw = Math.max(1, Math.round(c.clientWidth * dpr));
    var ch = Math.max(1, Math.round(c.clientHeight * dpr));
    if (c.width !== cw) c.width = cw;
    if (c.height !== ch) c.height = ch;
    var probe = document.getElementById('safe-area');
    var top = 0, bottom = 0;
    if (probe) {
      var st = getComputedStyle(probe);
      top = parseFloat(st.paddingTop) || 0;
      bottom = parseFloat(st.paddingBottom) || 0;
    }
    HEAPF32[out >> 2] = cw;
    HEAPF32[(out >> 2) + 1] = ch;
    HEAPF32[(out >> 2) + 2] = dpr;
    HEAPF32[(out >> 2) + 3] = top;
    HEAPF32[(out >> 2) + 4] = bottom;
  };

  // ---- sound -------------------------------------------------------------------------------
  // Browsers start audio only after a user gesture: the context is made (or resumed) then.
  W.unlockAudio = function () {
    if (W.unlocked) return;
    var AC = window.AudioContext || window.webkitAudioContext;
    if (!AC) return;
    try {
      if (!W.audio) W.audio = new AC();
      W.audio.resume();
      W.unlocked = true;
      W.channels.forEach(function (ch) { if (ch.wanted && !ch.source) startChannel(ch); });
    } catch (e) { /* no sound */ }
  };

  function clip(name, done) {
    var c = W.clips.get(name);
    if (c && c.buffer) { done(c.buffer); return; }
    if (c) { c.waiters.push(done); return; }
    c = {buffer: null, waiters: [done]};
    W.clips.set(name, c);
    var bytes = W.readContent(name);
    if (!bytes) {
      console.warn('sound "' + name + '" is missing');
      c.failed = true;
      return;
    }
    var copy = bytes.slice().buffer;
    W.audio.decodeAudioData(copy, function (buf) {
      c.buffer = buf;
      c.waiters.splice(0).forEach(function (f) { f(buf); });
    }, function () { c.failed = true; });
  }

  function channel(id) {
    var ch = W.channels.get(id);
    if (!ch) {
      ch = {volume: 1, gain: null, source: null, clip: '', loop: false, wanted: false,
        paused: false, playing: false, startedAt: 0, offset: 0};
      W.channels.set(id, ch);
    }
    if (W.audio && !ch.gain) {
      ch.gain = W.audio.createGain();
      ch.gain.gain.value = ch.volume;
      ch.gain.connect(W.audio.destination);
    }
    return ch;
  }

  function stopSource(ch) {
    if (ch.source) { ch.source.onended = null; try { ch.source.stop(); } catch (e) {} }
    ch.source = null;
  }

  function startChannel(ch) {
    if (!W.audio || !ch.clip) return;
    var want = ch.clip;
    clip(want, function (buf) {
      if (ch.clip !== want || !ch.wanted || ch.paused) return;
      stopSource(ch);
      channel(ch.id);
      var s = W.audio.createBufferSource();
      s.buffer = buf;
      s.loop = ch.loop;
      s.connect(ch.gain);
      var offset = ch.offset % buf.duration;
      s.start(0, offset);
      ch.startedAt = W.audio.currentTime - offset;
      ch.source = s;
      ch.playing = true;
      s.onended = function () { if (ch.source === s) { ch.source = null; ch.playing = false; ch.wanted = false; } };
    });
  }

  W.play = function (id, name, loop) {
    var ch = channel(id);
    ch.id = id;
    stopSource(ch);
    ch.clip = name; ch.loop = !!loop; ch.wanted = true; ch.paused = false; ch.offset = 0;
    ch.playing = true;  // until the clip turns out to be missing
    if (W.unlocked) startChannel(ch);
  };
  W.oneShot = function (id, name, scale) {
    if (!W.unlocked || !W.audio) return;
    var ch = channel(id);
    clip(name, function (buf) {
      var s = W.audio.createBufferSource();
      s.buffer = buf;
      var g = W.audio.createGain();
      g.gain.value = scale;
      s.connect(g); g.connect(ch.gain);
      s.start();
    });
  };
  W.stop = function (id) { var ch = channel(id); stopSource(ch); ch.wanted = false; ch.playing = false; ch.paused = false; };
  W.pause = function (id) {
    var ch = channel(id);
    if (!ch.wanted || ch.paused) return;
    if (ch.source && W.audio) ch.offset = W.audio.currentTime - ch.startedAt;
    stopSource(ch);
    ch.paused = true;
  };
  W.resume = function (id) {
    var ch = channel(id);
    if (!ch.paused) return;
    ch.paused = false;
    if (W.unlocked) startChannel(ch);
  };
  W.isPlaying = function (id) { var ch = W.channels.get(id); return ch && ch.wanted && !ch.paused ? 1 : 0; };
  W.volume = function (id, v) { var ch = channel(id); ch.volume = v; if (ch.gain) ch.gain.gain.value = v; };
  W.destroyChannel = function (id) { W.stop(id); var ch = W.channels.get(id); if (ch && ch.gain) ch.gain.disconnect(); W.channels.delete(id); };
  W.suspendAll = function (on) { if (W.audio) { if (on) W.audio.suspend(); else if (W.unlocked) W.audio.resume(); } };

  // ---- saves -------------------------------------------------------------------------------
  // Every value lives in IndexedDB ("orvane", store "kv"); the whole store is read before the
  // program starts, then each write is one transaction of its own, issued at once.
  W.openStore = function () {
    return new Promise(function (resolve) {
      var idb;
      try { idb = window.indexedDB; } catch (e) { idb = null; }
      if (!idb) { W.storeError = 'no IndexedDB'; resolve(); return; }
      var req;
      try { req = idb.open('orvane', 1); } catch (e) { W.storeError = String(e); resolve(); return; }
      req.onupgradeneeded = function () { req.result.createObjectStore('kv'); };
      req.onerror = function () { W.storeError = String(req.error); resolve(); };
      req.onblocked = function () { W.storeError = 'blocked'; resolve(); };
      req.onsuccess = function () {
        var db = req.result;
        try {
          var tx = db.transaction('kv', 'readonly');
          var os = tx.objectStore('kv');
          var cur = os.openCursor();
          cur.onsuccess = function () {
            var c = cur.result;
            if (c) { W.store.set(String(c.key), c.value); c.continue(); return; }
            W.db = db;
            W.storage = 'indexeddb';
            resolve();
          };
          cur.onerror = function () { W.storeError = String(cur.error); resolve(); };
        } catch (e) { W.storeError = String(e); resolve(); }
      };
    });
  };

  function failWrite(e) {
    if (W.storage === 'failed') return;
    W.storage = 'failed';
    W.notice('Saving failed (' + (e && e.name ? e.name : e) + '): progress from now on will not be kept.', 'Not saving');
  }

  // The writes of one turn of the page (a frame sets a dozen values) go in one transaction,
  // issued as soon as the program's call returns: a transaction each cost the first frame
  // tens of milliseconds on a slow phone.
  var pendingWrites = [];
  function flushWrites() {
    var ops = pendingWrites;
    pendingWrites = [];
    if (!W.db || !ops.length) return;
    try {
      var tx = W.db.transaction('kv', 'readwrite', {durability: 'strict'});
      var os = tx.objectStore('kv');
      ops.forEach(function (fn) { fn(os); });
      tx.onerror = function () { failWrite(tx.error); };
      tx.onabort = function () { if (tx.error) failWrite(tx.error); };
    } catch (e) { failWrite(e); }
  }
  function write(fn) {
    if (!W.db) return;
    pendingWrites.push(fn);
    if (pendingWrites.length === 1) Promise.resolve().then(flushWrites);
  }

  W.put = function (key, value) { W.store.set(key, value); write(function (os) { os.put(value, key); }); };
  W.del = function (key) { W.store.delete(key); write(function (os) { os.delete(key); }); };
  W.clear = function () { W.store.clear(); write(function (os) { os.clear(); }); };
  // The stored pairs as JSON ([[key, value], ...]) for the C++ store to start from.
  W.dump = function () { return JSON.stringify(Array.from(W.store.entries())); };

  // ---- one tab at a time -------------------------------------------------------------------
  // Two tabs would overwrite each other's saves: the second one says so and waits. With Web
  // Locks it starts by itself once the other one closes (a tab closed just before this one
  // opened can still hold the lock for a moment: a reload never sees the message for long).
  // `onWaiting` is called when the lock is held elsewhere; the promise resolves true once the
  // lock is this tab's, false where another tab answered and nothing can wait for it.
  W.takeLock = function (onWaiting) {
    W.mark('lock asked');
    return new Promise(function (resolve) {
      if (!navigator.locks || !navigator.locks.request) {
        if (!window.BroadcastChannel) { resolve(true); return; }
        // Without Web Locks: ask any open tab over a channel and wait briefly for an answer.
        var bc = new BroadcastChannel('orvane');
        var taken = false;
        bc.onmessage = function (m) {
          if (m.data === 'who') bc.postMessage('here');
          else if (m.data === 'here') taken = true;
        };
        bc.postMessage('who');
        setTimeout(function () {
          if (taken) onWaiting(false);
          resolve(!taken);
        }, 150);
        return;
      }
      function hold() {
        resolve(true);
        return new Promise(function () {});  // held until the tab closes
      }
      navigator.locks.request('orvane-game', {ifAvailable: true}, function (lock) {
        if (lock) return hold();
        onWaiting(true);
        navigator.locks.request('orvane-game', hold);
        return undefined;
      });
    });
  };

  // ---- the browser's back button -------------------------------------------------------------
  // The game keeps one history entry of its own ("game") above the one it was opened with
  // ("base"). The back button steps down to "base": that is caught, "game" is put back and the
  // game gets its back key (what Android's back key does). Only the game's own quit (the home
  // screen's quit dialog) steps past both entries and leaves the page.
  // Browsers skip entries a page added before the player ever touched it, so the entry is
  // added at the first touch, click or key.
  W.leaving = false;
  function onOurEntry() { return history.state && history.state.orvane === 'game'; }
  function pushGame() {
    if (!onOurEntry()) history.pushState({orvane: 'game'}, '');
  }
  W.guardHistory = function (onBack) {
    if (!window.history || !history.pushState || W.onBack) return;
    W.onBack = onBack;
    if (!history.state || history.state.orvane !== 'game') history.replaceState({orvane: 'base'}, '');
    var events = ['pointerup', 'touchend', 'mousedown', 'keydown'];
    function arm(e) {
      if (e.type === 'keydown' && e.key === 'Escape') return;  // gives the page no activation
      events.forEach(function (type) { window.removeEventListener(type, arm, true); });
      pushGame();
    }
    if (onOurEntry()) return;  // a reload on the game's entry: already armed
    events.forEach(function (type) { window.addEventListener(type, arm, true); });
  };
  window.addEventListener('popstate', function () {
    if (!W.onBack || W.leaving || onOurEntry()) return;
    if (history.state && history.state.orvane === 'base') {
      pushGame();
      W.onBack();
    }
  });
  // Back from the page the player left to: the game is on "base" again, guard it again.
  window.addEventListener('pageshow', function (e) {
    if (!e.persisted || !W.onBack) return;
    W.leaving = false;
    if (history.state && history.state.orvane === 'base') pushGame();
  });
  // The quit dialog's yes: back past both entries, to the page the game was opened from. A tab
  // opened on the game has none: an installed app's window closes instead; a browser tab
  // refuses to be closed by its page, and the game stays.
  W.leave = function () {
    if (!W.onBack || W.leaving) return;
    W.leaving = true;
    var hidden = false;
    var gone = function () { hidden = true; };
    window.addEventListener('pagehide', gone, {once: true});
    history.go(onOurEntry() ? -2 : -1);
    setTimeout(function () {
      window.removeEventListener('pagehide', gone);
      if (hidden || document.visibilityState === 'hidden') return;
      W.leaving = false;
      try { window.close(); } catch (e) { /* refused */ }
    }, 600);
  };

  return W;
})();

// What the program needs before it starts (the tab's lock, the saves, the fonts, the content)
// is asked for as soon as this script runs, while the wasm still compiles; the program's start
// waits for it. The drawing context (and its shader compile) is made meanwhile too.
var waitedForLock = false;
OrvaneWeb.ready = OrvaneWeb.takeLock(function (canWait) {
  waitedForLock = true;
  OrvaneWeb.fatal(canWait
    ? 'Orvane Blocks is already open in another tab or window. Close it and the game starts here.'
    : 'Orvane Blocks is already open in another tab or window. Close it, then reload this page.');
}).then(function (mine) {
  OrvaneWeb.mark('lock');
  if (!mine) return false;  // never starts: the other tab owns the saves
  if (waitedForLock) OrvaneWeb.unfatal();
  var fonts = (document.fonts && document.fonts.load
    ? Promise.all([document.fonts.load('32px "Orvane Sans"'), document.fonts.load('bold 32px "Orvane Sans"')]).catch(function () {})
    : Promise.resolve()).then(function () { OrvaneWeb.mark('fonts'); });
  // index.html starts the pack's download with the page; fetched here when it did not.
  var pack = (window.OrvanePack || fetch('orvane.pack').then(function (r) {
    if (!r.ok) throw new Error(r.status + ' ' + r.statusText);
    return r.arrayBuffer();
  })).then(OrvaneWeb.openPack).then(function () { OrvaneWeb.mark('pack'); });
  var store = OrvaneWeb.openStore().then(function () { OrvaneWeb.mark('store'); });
  return Promise.all([store, fonts, pack]).then(function () {
    if (OrvaneWeb.storage !== 'indexeddb')
      OrvaneWeb.notice('This browser does not let the game save (private window or storage blocked): you can play, but progress will not be kept.', 'Not saving');
    return true;
  }, function (e) {
    OrvaneWeb.fatal('The game could not be loaded (' + (e && e.message || e) + '). Check the connection and reload.');
    return false;
  });
});
setTimeout(function () { OrvaneWeb.initGl(document.getElementById('canvas')); }, 0);

Module['preRun'] = (Module['preRun'] || []).concat([function () {
  OrvaneWeb.mark('wasm');
  addRunDependency('orvane-start');
  OrvaneWeb.ready.then(function (go) { if (go) removeRunDependency('orvane-start'); });
}]);
