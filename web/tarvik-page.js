// The page around the scene: its texts in the reader's language, the help and message dialogs,
// the canvas at the screen's resolution and its pointer, the 30 ms animation timer, the status
// line, the address that reproduces a state, and tables that the user opens or drops. The strategy
// lab below comes only when it nears the viewport; the site is kept for offline use.
import { Mode, Redraw, TableResult, kMaxTableBytes, kPositions, kTickMs } from './tarvik-constants.js';
import { sceneLayout } from './page-layout.js';
import { formatText, language, qsTranslate, texts } from './page-texts.js';
import { keyboardPlay } from './tarvik-keys.js';

{
  const kMaxSeed = 0xFFFFFFFF;
  const kSolutionFile = 'solution.txt';
  const kCaption = 'Tarvik';
  // How far from a finger's or a pen's press an item is still grabbed, in CSS pixels.
  const kTouchReach = 24;
  // How far into the viewport the reader scrolls the lab's place before the lab is loaded: a
  // phone's first screen, which shows only the top of its place, does not load it.
  const kLabInside = '-15%';
  // How often the link to the state follows the walker while it plays, in milliseconds.
  const kPlayingAddressMs = 1000;

  const kTexts = texts;

  const canvas = document.getElementById('scene');
  const context = canvas.getContext('2d');
  const dialog = document.getElementById('message');
  const pageMain = document.querySelector('main');

  // The page's one name on the window: set out for the browser tests and the timing script.
  const page = {
    module: null,
    timing: { firstFrame: null },
    ticks: 0,
    language: language.code,
    texts,
    sceneLayout,
    tableKind: null,
  };
  window.tarvik = page;

  // `text` with the elements of `nodes` in place of %1, %2, ...
  function fillTemplate(element, text, ...nodes) {
    element.replaceChildren(...text.split(/(%\d)/).map((part) => {
      const index = /^%\d$/.test(part) ? Number(part.slice(1)) : 0;
      return index > 0 && index <= nodes.length ? nodes[index - 1] : part;
    }));
  }

  function showPageTexts() {
    const byId = (id) => document.getElementById(id);
    document.title = kTexts.title;
    document.querySelector('meta[name="description"]').content = kTexts.description;
    byId('page-heading').textContent = kTexts.title;
    canvas.setAttribute('aria-label', kTexts.sceneLabel);
    fillTemplate(byId('speed-text'), kTexts.speed, byId('speed'));
    fillTemplate(byId('eaten-text'), kTexts.eaten, byId('eaten'));
    fillTemplate(byId('mean-text'), kTexts.mean, byId('mean'));
    byId('open-table').textContent = kTexts.openTable;
    byId('copy-link').textContent = kTexts.copyLink;
    byId('state-link').textContent = kTexts.stateLink;
    byId('about').textContent = kTexts.about;
    byId('lab-place-note').textContent = kTexts.labPlace;
    byId('lab-open').textContent = kTexts.labOpen;
    byId('message-ok').textContent = kTexts.ok;
  }
  showPageTexts();

  // The canvas laid out for the window: its size, its scale, its strips. The canvas and the page
  // around it start on whole device pixels, so that a canvas pixel is a device pixel. Laid out
  // once before the program has loaded too (for its largest scale), so that nothing moves when
  // the scene comes.
  const kProgramMaxScale = 4;
  let layout = null;
  let maxScale = kProgramMaxScale;
  let showLayout = null;
  const controls = document.getElementById('controls');
  // Paper keeps the canvas as the screen has it, fitted to its width by the print style: a new
  // layout would clear the canvas just when the browser takes its picture.
  const printing = matchMedia('print');
  function layCanvas() {
    if (printing.matches)
      return;
    const ratio = window.devicePixelRatio || 1;
    const padding = parseFloat(getComputedStyle(pageMain).paddingLeft);
    const pageWidth = document.documentElement.clientWidth;
    const canvasBox = canvas.getBoundingClientRect();
    const below = controls.getBoundingClientRect().bottom - canvasBox.bottom
      + parseFloat(getComputedStyle(controls).marginBottom);
    const next = sceneLayout.choose({
      available: pageWidth - 2 * padding,
      room: window.innerHeight - (canvasBox.top + window.scrollY) - below,
      ratio,
      maxScale,
    });
    const same = layout && ['scale', 'cssPerPixel', 'canvasWidth', 'canvasHeight'].every((key) => layout[key] === next[key]);
    layout = next;
    page.layout = { ...layout, ratio };
    const mainWidth = layout.cssWidth + 2 * padding;
    const left = Math.max(0, Math.floor(((pageWidth - mainWidth) / 2 + padding) * ratio) / ratio - padding);
    pageMain.style.maxWidth = `${mainWidth}px`;
    pageMain.style.marginLeft = `${left}px`;
    if (same)
      return;
    canvas.width = layout.canvasWidth;
    canvas.height = layout.canvasHeight;
    canvas.style.width = `${layout.cssWidth}px`;
    canvas.style.height = `${layout.cssHeight}px`;
    if (showLayout)
      showLayout();
  }
  layCanvas();
  // Shown once laid out: the page's module runs after the first paint could have come.
  document.documentElement.classList.add('laid-out');
  window.addEventListener('resize', layCanvas);
  // A new devicePixelRatio (a zoom, another screen) is a new layout too.
  (function layOnNewRatio() {
    matchMedia(`(resolution: ${window.devicePixelRatio}dppx)`).addEventListener('change', () => {
      layCanvas();
      layOnNewRatio();
    }, { once: true });
  })();

  // Modal boxes, one at a time and in the order asked for, like the desktop's.
  let dialogs = Promise.resolve();

  function openDialog(text, caption) {
    return new Promise((resolve) => {
      document.getElementById('message-caption').textContent = caption;
      document.getElementById('message-text').textContent = text;
      dialog.addEventListener('close', () => resolve(), { once: true });
      dialog.showModal();
    });
  }

  function showMessage(text, caption = kCaption) {
    dialogs = dialogs.then(() => openDialog(text, caption));
    return dialogs;
  }

  // The address: seed=N, beans=A,B, walker=W, help=0, lang=zh|en, and the lab's state. Anything
  // wrong is noted and left out.
  const kLabParameters = new Set(['n', 'table', 'step', 'race']);
  function readParameters(search) {
    const parameters = {};
    const isPosition = (text) => /^\d{1,3}$/.test(text) && Number(text) < kPositions;
    for (const [name, value] of new URLSearchParams(search)) {
      if (name === 'seed' && /^\d{1,10}$/.test(value) && Number(value) <= kMaxSeed)
        parameters.seed = Number(value);
      else if (name === 'beans' && /^\d+,\d+$/.test(value) && value.split(',').every(isPosition))
        parameters.beans = value.split(',').map(Number);
      else if (name === 'walker' && isPosition(value))
        parameters.walker = Number(value);
      else if (name === 'help' && (value === '0' || value === '1'))
        parameters.help = value === '1';
      else if (name === 'lang' && language.isKnown(value))
        parameters.lang = value; // already taken by page-texts.js
      else if (kLabParameters.has(name))
        (parameters.lab ??= {})[name] = value; // the lab's own, read by the lab (lab/lab-address.js)
      else
        console.info(`Tarvik: the parameter ${name}=${value} is not understood and is left out.`);
    }
    return parameters;
  }

  async function fetchTable() {
    try {
      const response = await fetch(kSolutionFile, { cache: 'no-cache' });
      return response.ok ? new Uint8Array(await response.arrayBuffer()) : null;
    } catch (error) {
      console.info(`Tarvik: ${kSolutionFile} could not be fetched (${error}).`);
      return null;
    }
  }

  // A table's bytes where the world reads them; their length, or -1 for none.
  function putTable(module, bytes) {
    if (!bytes)
      return -1;
    const buffer = module._tarvik_table_buffer(bytes.length);
    if (!buffer)
      return -1;
    module.HEAPU8.set(bytes, buffer);
    return bytes.length;
  }

  function start(module, parameters) {
    const world = {
      beanA: module._tarvik_bean_a, beanB: module._tarvik_bean_b, walker: module._tarvik_walker,
      speed: module._tarvik_speed, mode: module._tarvik_mode, threshold: module._tarvik_threshold,
    };
    page.state = () => Object.fromEntries(Object.entries(world).map(([name, read]) => [name, read()]));
    page.cells = () => module.canvasText.cells.map((cell) => ({ ...cell }));
    page.table = () => new Int32Array(module.HEAP32.buffer, module._tarvik_table(), kPositions * kPositions);
    page.carryOut = carryOut; // the strategy lab's world operations repaint as the page's do

    // The scene's image at its scale, and the rows a walker band redraw changes.
    const scene = {};
    function useScale(scale) {
      if (module._tarvik_set_scale)
        module._tarvik_set_scale(scale);
      scene.width = module._tarvik_width();
      scene.height = module._tarvik_height();
      scene.band = { first: module._tarvik_band_first_row(), last: module._tarvik_band_last_row() };
      scene.pixels = null;
    }
    // The image's view of the heap, made anew when the heap has grown under it.
    function scenePixels() {
      if (!scene.pixels || scene.pixels.data.buffer !== module.HEAPU8.buffer) {
        scene.pixels = new ImageData(new Uint8ClampedArray(module.HEAPU8.buffer, module._tarvik_rgba(),
          scene.width * scene.height * 4), scene.width, scene.height);
      }
      return scene.pixels;
    }

    // A new layout (at the start, or after a resize or a new devicePixelRatio): the scene at its
    // scale, the gaps between strips, a full repaint.
    let drawnScale = null;
    function showScene() {
      if (layout.scale !== drawnScale) {
        useScale(layout.scale);
        drawnScale = layout.scale;
      }
      sceneLayout.paintGaps(context, layout, getComputedStyle(document.body).backgroundColor);
      // At once: a resized canvas is blank until it is painted again.
      paint();
      showLayout = showScene;
    }
    // The first frame's costs taken one task at a time: the canvas's own pixels (its first
    // drawing makes them), then the scene's texts (the first drawing measures and fills each),
    // then the frame itself.
    async function showFirstScene(nextTask) {
      sceneLayout.paintGaps(context, layout, getComputedStyle(document.body).backgroundColor);
      await nextTask();
      module._tarvik_draw_all();
      await nextTask();
      showScene();
    }

    let paintPending = false;
    function paint() {
      paintPending = false;
      module.canvasText.cells.length = 0;
      module._tarvik_draw_all();
      sceneLayout.paintRows(context, scenePixels(), layout, 0, scene.height - 1);
      if (page.timing.firstFrame === null)
        page.timing.firstFrame = performance.now();
    }

    function invalidate() {
      if (!paintPending) {
        paintPending = true;
        requestAnimationFrame(paint);
      }
    }

    function carryOut(redraw) {
      if (redraw === Redraw.All) {
        invalidate();
      } else if (redraw === Redraw.WalkerBand) {
        module._tarvik_draw_walker_band();
        sceneLayout.paintRows(context, scenePixels(), layout, scene.band.first, scene.band.last);
      }
      if (redraw !== Redraw.None)
        showStatus();
    }

    const speedOut = document.getElementById('speed');
    const eatenOut = document.getElementById('eaten');
    const meanOut = document.getElementById('mean');
    const stateLink = document.getElementById('state-link');
    const copyNote = document.getElementById('copy-note');
    // Plain text, not live regions: a screen reader hears the state sentence, and on Stop the
    // beans eaten and the mean once.
    // Set only when it changes: at speed 255 this runs every tick, and most ticks change none.
    function setText(element, text) {
      if (element.textContent !== text)
        element.textContent = text;
    }
    let wasPlaying = false;
    let addressShownAt = -Infinity;
    function showStatus() {
      const eaten = module._tarvik_eaten();
      const mean = eaten > 0 ? (module._tarvik_steps() / eaten).toFixed(3) : '-';
      setText(speedOut, String(world.speed()));
      setText(eatenOut, String(eaten));
      setText(meanOut, mean);
      const playing = world.mode() === Mode.Playing;
      if (wasPlaying && !playing && page.keys)
        page.keys.announce((state) => formatText(kTexts.stopped, state, eaten, mean));
      wasPlaying = playing;
      // While the walker plays its place changes every tick: the link follows it now and then,
      // and exactly once it stops (or when copied).
      if (!playing || performance.now() - addressShownAt >= kPlayingAddressMs)
        showAddress();
      if (page.onWorldChange)
        page.onWorldChange();
    }

    function showAddress() {
      addressShownAt = performance.now();
      const address = stateAddress();
      if (stateLink.href !== address) {
        stateLink.href = address;
        copyNote.textContent = '';
      }
    }
    page.refreshAddress = showAddress; // the lab's state changed

    function stateAddress() {
      const search = new URLSearchParams({
        beans: `${world.beanA()},${world.beanB()}`, walker: String(world.walker()), help: '0',
      });
      if (parameters.lang)
        search.set('lang', parameters.lang);
      for (const [name, value] of page.labAddress ? page.labAddress() : [])
        search.set(name, value);
      return `${location.origin}${location.pathname}?${search.toString().replaceAll('%2C', ',')}`;
    }

    // The scene point under a pointer event, in fractional scene pixels, or null outside the
    // scene (between strips, on the canvas's edge, beside it). On an exact layout the canvas's
    // first device pixel is a whole one, so a pointer's device pixel maps to exactly one
    // scene pixel.
    function scenePointOf(event) {
      const box = canvas.getBoundingClientRect();
      const ratio = window.devicePixelRatio || 1;
      let x, y;
      if (layout.exact) {
        // A hair added, so that a pointer on a device pixel's edge is not taken for the one before.
        x = event.clientX * ratio - Math.round(box.left * ratio) + 1e-6;
        y = event.clientY * ratio - Math.round(box.top * ratio) + 1e-6;
      } else {
        x = (event.clientX - box.left) * canvas.width / box.width;
        y = (event.clientY - box.top) * canvas.height / box.height;
      }
      if (x < 0 || x >= canvas.width || y < 0 || y >= canvas.height)
        return null;
      return sceneLayout.scenePoint(layout, x, y);
    }

    // Presses: the mouse's through mousedown, whose click count tells the second press of a
    // double click (which the view does not take), at the place its pointerdown gave (a mouse
    // event has whole CSS pixels only); pen and touch through pointerdown, with the browser's
    // implicit capture let go, so that nothing outside the canvas reaches the world. A finger or
    // a pen grabs the nearest item within reach, at a point the world's own hit test takes, and
    // drags it from there on as far as the finger moves.
    let mousePress = null;
    let grabOffset = 0;
    canvas.addEventListener('pointerdown', (event) => {
      if (event.pointerType === 'mouse') {
        mousePress = scenePointOf(event);
        return;
      }
      if (!event.isPrimary || event.button !== 0)
        return;
      event.preventDefault(); // no mouse events made up from this touch or pen
      if (canvas.hasPointerCapture(event.pointerId))
        canvas.releasePointerCapture(event.pointerId);
      const point = scenePointOf(event);
      if (!point)
        return;
      let x = Math.floor(point.x);
      let y = Math.floor(point.y);
      grabOffset = 0;
      if (module._tarvik_touch_target(point.x, point.y, kTouchReach / layout.cssPerPixel)) {
        grabOffset = module._tarvik_touch_x() - x;
        x = module._tarvik_touch_x();
        y = module._tarvik_touch_y();
      }
      carryOut(module._tarvik_pointer_down(x, y));
    });
    canvas.addEventListener('mousedown', (event) => {
      const point = mousePress;
      mousePress = null;
      if (event.button === 0 && event.detail % 2 !== 0 && point) {
        grabOffset = 0;
        carryOut(module._tarvik_pointer_down(Math.floor(point.x), Math.floor(point.y)));
      }
    });
    canvas.addEventListener('pointermove', (event) => {
      const point = event.isPrimary ? scenePointOf(event) : null;
      if (point)
        carryOut(module._tarvik_pointer_move(Math.floor(point.x) + (event.pointerType === 'mouse' ? 0 : grabOffset)));
    });
    canvas.addEventListener('pointerup', (event) => {
      const point = event.isPrimary && event.button === 0 ? scenePointOf(event) : null;
      if (point)
        carryOut(module._tarvik_pointer_up());
    });

    // The user's own table, one at a time: refused unread when far too large; put in place only
    // when the world's reader finds it complete, so that a wrong file never spoils a good table.
    async function readTable(file) {
      if (file.size > kMaxTableBytes) {
        showMessage(formatText(kTexts.tableTooLarge, file.name));
        return;
      }
      let bytes;
      try {
        bytes = new Uint8Array(await file.arrayBuffer());
      } catch (error) {
        console.info(`Tarvik: ${file.name} could not be read (${error}).`);
        showMessage(formatText(kTexts.tableUnreadable, file.name));
        return;
      }
      const result = module._tarvik_replace_table(putTable(module, bytes));
      if (result === TableResult.Replaced) {
        carryOut(Redraw.All);
        if (page.onTableLoaded)
          page.onTableLoaded();
      } else if (result === TableResult.Unreadable)
        showMessage(formatText(kTexts.tableUnreadable, file.name));
      else
        showMessage(formatText(kTexts.tableIncomplete, file.name, result));
    }
    let loading = Promise.resolve();
    function loadTable(file) {
      loading = loading.then(() => readTable(file));
      return loading;
    }
    const fileInput = document.getElementById('table-file');
    fileInput.addEventListener('change', () => {
      if (fileInput.files.length > 0)
        loadTable(fileInput.files[0]).finally(() => { fileInput.value = ''; });
    });
    document.getElementById('open-table').addEventListener('click', () => fileInput.click());
    page.loadTable = loadTable;

    document.getElementById('copy-link').addEventListener('click', () => {
      const address = stateAddress();
      stateLink.href = address;
      const copied = navigator.clipboard ? navigator.clipboard.writeText(address) : Promise.reject(new Error('no clipboard'));
      copied.then(() => { copyNote.textContent = kTexts.linkCopied; },
        (error) => {
          copyNote.textContent = kTexts.linkNotCopied;
          console.info(`Tarvik: copying the link failed (${error}).`);
        });
    });

    // The timer never catches up: a late interval gives one tick, not several.
    setInterval(() => {
      ++page.ticks;
      carryOut(module._tarvik_walk_tick());
    }, kTickMs);

    if (parameters.beans)
      module._tarvik_set_beans(parameters.beans[0], parameters.beans[1]);
    if (parameters.walker !== undefined)
      module._tarvik_set_walker(parameters.walker);
    maxScale = module._tarvik_max_scale ? module._tarvik_max_scale() : 1;
    // Laid out for the program's scales and the scene's image made at the scale chosen; the first
    // repaint is the caller's, in a task of its own.
    layout = null;
    showLayout = null;
    layCanvas();
    useScale(layout.scale);
    drawnScale = layout.scale;
    showStatus();
    // Keyboard play and the state in words (tarvik-keys.js).
    page.keys = keyboardPlay.bind({ canvas, module, carryOut, stateRegion: document.getElementById('scene-state') });
    return showFirstScene;
  }

  // A file dropped anywhere on the page is a table, never a page to open instead; before the world
  // is ready there is nothing to load it into yet.
  document.addEventListener('dragover', (event) => {
    event.preventDefault();
    document.body.classList.add('dropping');
  });
  document.addEventListener('dragleave', () => document.body.classList.remove('dropping'));
  document.addEventListener('drop', (event) => {
    event.preventDefault();
    document.body.classList.remove('dropping');
    if (event.dataTransfer.files.length === 0)
      return;
    if (page.loadTable)
      page.loadTable(event.dataTransfer.files[0]);
    else
      console.info('Tarvik: the table dropped before the start is left alone.');
  });

  // Median milliseconds per call of `body`, over `batches` batches of `calls` calls.
  function medianPerCall(body, batches, calls) {
    const perCall = [];
    for (let batch = 0; batch < batches; ++batch) {
      const begin = performance.now();
      for (let call = 0; call < calls; ++call)
        body();
      perCall.push((performance.now() - begin) / calls);
    }
    perCall.sort((a, b) => a - b);
    return perCall[Math.floor(perCall.length / 2)];
  }

  // The browser's own timing of the world and the scene, set up as the native benchmarks are.
  page.measure = ({ batches = 25, ticks = 2000, repaints = 50 } = {}) => {
    const module = page.module;
    const recorded = module.canvasText.cells.length;
    const result = {};
    module._tarvik_bench_prepare(100, 800, 400, 1, 255);
    result.walkTickMs = medianPerCall(() => module._tarvik_bench_walk_tick(), batches, ticks);

    module._tarvik_bench_prepare(120, 760, 300, 0, 7);
    result.repaintIdleMs = medianPerCall(() => module._tarvik_bench_repaint(), batches, repaints);
    module._tarvik_bench_prepare(120, 760, 300, 1, 7);
    result.repaintPlayingMs = medianPerCall(() => module._tarvik_bench_repaint(), batches, repaints);
    result.walkerBandMs = medianPerCall(() => module._tarvik_bench_walker_band(), batches, repaints * 4);

    // What a RedrawAll costs the page in all: the scene, its copy and putImageData.
    // The timing world's image is the scene's at scale 1, whatever the canvas shows.
    const width = sceneLayout.kSceneWidth;
    const height = sceneLayout.kSceneHeight;
    const scratch = document.createElement('canvas');
    scratch.width = width;
    scratch.height = height;
    const scratchContext = scratch.getContext('2d');
    module._tarvik_bench_draw_all();
    const image = new ImageData(new Uint8ClampedArray(module.HEAPU8.buffer, module._tarvik_bench_rgba(),
      width * height * 4), width, height);
    result.repaintShownMs = medianPerCall(() => {
      module._tarvik_bench_draw_all();
      scratchContext.putImageData(image, 0, 0);
    }, batches, repaints);
    module.canvasText.cells.length = recorded; // the cells of the scene shown, as they were
    return result;
  };

  // A promise kept in a new task of the page's, after what the browser has waiting (input, a frame).
  function nextTask() {
    if (globalThis.scheduler && scheduler.yield)
      return scheduler.yield();
    return new Promise((resolve) => setTimeout(resolve, 0));
  }

  async function main() {
    const parameters = readParameters(location.search);
    // The program's loader as a module of its own, fetched from the start (modulepreload) but not
    // waited for before the page is laid out.
    const modulePromise = import('./tarvik.js')
      .then(({ default: createTarvik }) => createTarvik({ showMessage, translate: qsTranslate }));
    const tablePromise = fetchTable();
    if (parameters.help !== false)
      await showMessage(kTexts.help);
    // As on the desktop, the clock is read once the help box is closed.
    const seed = parameters.seed ?? (Math.floor(Date.now() / 1000) >>> 0);
    const [module, table] = await Promise.all([modulePromise, tablePromise]);
    // The start in a few short tasks rather than one long one, so that a slow phone stays
    // responsive: the program's instantiation, the world's start, the scene's image, the first
    // repaint.
    await nextTask();
    page.module = module;
    page.tableKind = table ? 'bundled' : 'midpoint';
    module._tarvik_start(seed, putTable(module, table));
    await nextTask();
    const showFirstScene = start(module, parameters);
    await nextTask();
    await showFirstScene(nextTask);
    // A link to a state of the lab opens it at once.
    page.labParameters = parameters.lab ?? {};
    if (parameters.lab)
      openLab();
    else
      watchForLab();
    keepForOffline();
  }

  // The lab's modules, its worker and its WebAssembly only once its place nears the viewport (or a
  // caller asks for it): a reader who never scrolls there pays nothing for it.
  let labLoading = null;
  function openLab() {
    labLoading ??= import('./lab/lab.js').then(({ startLab }) => startLab(page, document.getElementById('lab-place')));
    return labLoading;
  }
  page.openLab = openLab;
  page.lab = { ready: null };
  // Only the reader's scrolling brings it: on a screen tall enough to show its place at once, the
  // page starts without it (the place says how to open it), and the lab comes with the first
  // scroll or the button.
  function watchForLab() {
    const place = document.getElementById('lab-place');
    let inView = false;
    let scrolled = false;
    const openIfWanted = () => {
      if (inView && scrolled) {
        observer.disconnect();
        removeEventListener('scroll', onScroll);
        openLab();
      }
    };
    const onScroll = () => {
      scrolled = true;
      openIfWanted();
    };
    const observer = new IntersectionObserver((entries) => {
      inView = entries.some((entry) => entry.isIntersecting);
      openIfWanted();
    }, { rootMargin: `0px 0px ${kLabInside} 0px` });
    observer.observe(place);
    addEventListener('scroll', onScroll, { passive: true });
    document.getElementById('lab-open').addEventListener('click', () => openLab());
  }

  // The site in the browser's cache for the next visit and for none at all, once the page is up.
  function keepForOffline() {
    if (!('serviceWorker' in navigator) || location.protocol === 'file:')
      return;
    navigator.serviceWorker.register('service-worker.js').catch((error) => {
      console.info(`Tarvik: the page will not work offline (${error}).`);
    });
  }

  // Opened from a file, the browser fetches neither the program nor the table.
  page.ready = main().catch((error) => {
    console.error(`Tarvik: the page could not start (${error}).`);
    const hint = location.protocol === 'file:' ? kTexts.openThroughServer : kTexts.reload;
    showMessage(formatText(kTexts.cannotStart, hint));
  });
}
