// The page around the scene: the help and message dialogs, the canvas and its pointer, the
// 30 ms animation timer, the status line, the address that reproduces a state, and tables that
// the user opens or drops.
'use strict';

(() => {
  const RedrawNone = 0;
  const RedrawWalkerBand = 1;
  const RedrawAll = 2;

  const kTickMs = 30;
  const kPositions = 900;
  const kMaxSeed = 0xFFFFFFFF;
  const kSolutionFile = 'solution.txt';
  const kCaption = 'Tarvik';
  const kHelpText = '说明:\n\n用鼠标拖动小豆子，就可以查看不同状态下的最佳策略。\n\n最佳策略是用一条红线表示的。\n\n'
    + '如果kovra在红线的左边，就吃左边的豆子；如果kovra在红线的右边，就吃右边的豆子。\n\n'
    + '用鼠标点击“Go”按钮就可以播放吃豆子动画，点击“Stop”按钮就可以停止播放。\n\n'
    + '按下快捷键“Alt”+“F4”就可以退出该程序。';

  const canvas = document.getElementById('scene');
  const context = canvas.getContext('2d');
  const dialog = document.getElementById('message');

  // Set out for the browser tests and the timing script.
  const page = {
    module: null,
    timing: { firstFrame: null },
    ticks: 0,
  };
  window.tarvik = page;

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

  function showMessage(text, caption) {
    dialogs = dialogs.then(() => openDialog(text, caption));
    return dialogs;
  }

  // The address: seed=N, beans=A,B, walker=W, help=0. Anything wrong is noted and left out.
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

  // The world reads ./solution.txt itself; without the file it says so and takes the midpoint rule.
  function putTable(module, bytes) {
    if (bytes) {
      module.FS.writeFile(kSolutionFile, bytes);
    } else if (module.FS.analyzePath(kSolutionFile).exists) {
      module.FS.unlink(kSolutionFile);
    }
  }

  function start(module, parameters) {
    const world = {
      beanA: module._tarvik_bean_a, beanB: module._tarvik_bean_b, walker: module._tarvik_walker,
      speed: module._tarvik_speed, mode: module._tarvik_mode, threshold: module._tarvik_threshold,
    };
    page.state = () => Object.fromEntries(Object.entries(world).map(([name, read]) => [name, read()]));
    page.cells = () => module.canvasText.cells.map((cell) => ({ ...cell }));

    const width = module._tarvik_width();
    const height = module._tarvik_height();
    const band = { first: module._tarvik_band_first_row(), last: module._tarvik_band_last_row() };
    const pixels = new ImageData(new Uint8ClampedArray(module.HEAPU8.buffer, module._tarvik_rgba(), width * height * 4),
      width, height);

    let paintPending = false;
    function paint() {
      paintPending = false;
      module.canvasText.cells.length = 0;
      module._tarvik_draw_all();
      context.putImageData(pixels, 0, 0);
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
      if (redraw === RedrawAll) {
        invalidate();
      } else if (redraw === RedrawWalkerBand) {
        module._tarvik_draw_walker_band();
        context.putImageData(pixels, 0, 0, 0, band.first, width, band.last - band.first + 1);
      }
      if (redraw !== RedrawNone)
        showStatus();
    }

    const speedOut = document.getElementById('speed');
    const eatenOut = document.getElementById('eaten');
    const meanOut = document.getElementById('mean');
    const stateLink = document.getElementById('state-link');
    const copyNote = document.getElementById('copy-note');
    function showStatus() {
      const eaten = module._tarvik_eaten();
      speedOut.value = String(world.speed());
      eatenOut.value = String(eaten);
      meanOut.value = eaten > 0 ? (module._tarvik_steps() / eaten).toFixed(3) : '-';
      const address = stateAddress();
      if (stateLink.href !== address) {
        stateLink.href = address;
        copyNote.textContent = '';
      }
    }

    function stateAddress() {
      const search = new URLSearchParams({
        beans: `${world.beanA()},${world.beanB()}`, walker: String(world.walker()), help: '0',
      });
      return `${location.origin}${location.pathname}?${search.toString().replaceAll('%2C', ',')}`;
    }

    // Canvas pixels of a pointer event, or null outside the canvas (its border included).
    function canvasPoint(event) {
      const box = canvas.getBoundingClientRect();
      const x = Math.floor((event.clientX - box.left - canvas.clientLeft) * width / canvas.clientWidth);
      const y = Math.floor((event.clientY - box.top - canvas.clientTop) * height / canvas.clientHeight);
      return x >= 0 && x < width && y >= 0 && y < height ? { x, y } : null;
    }

    // Presses: the mouse's through mousedown, whose click count tells the second press of a
    // double click (which the view does not take); pen and touch through pointerdown, with the
    // browser's implicit capture let go, so that nothing outside the canvas reaches the world.
    canvas.addEventListener('mousedown', (event) => {
      const point = canvasPoint(event);
      if (event.button === 0 && event.detail % 2 !== 0 && point)
        carryOut(module._tarvik_pointer_down(point.x, point.y));
    });
    canvas.addEventListener('pointerdown', (event) => {
      if (event.pointerType === 'mouse' || !event.isPrimary || event.button !== 0)
        return;
      event.preventDefault(); // no mouse events made up from this touch or pen
      if (canvas.hasPointerCapture(event.pointerId))
        canvas.releasePointerCapture(event.pointerId);
      const point = canvasPoint(event);
      if (point)
        carryOut(module._tarvik_pointer_down(point.x, point.y));
    });
    canvas.addEventListener('pointermove', (event) => {
      const point = event.isPrimary ? canvasPoint(event) : null;
      if (point)
        carryOut(module._tarvik_pointer_move(point.x));
    });
    canvas.addEventListener('pointerup', (event) => {
      const point = event.isPrimary && event.button === 0 ? canvasPoint(event) : null;
      if (point)
        carryOut(module._tarvik_pointer_up());
    });

    // The user's own table, read as the bundled one is.
    async function loadTable(file) {
      putTable(module, new Uint8Array(await file.arrayBuffer()));
      carryOut(module._tarvik_load_table());
    }
    const fileInput = document.getElementById('table-file');
    fileInput.addEventListener('change', () => {
      if (fileInput.files.length > 0)
        loadTable(fileInput.files[0]).finally(() => { fileInput.value = ''; });
    });
    page.loadTable = loadTable;

    document.getElementById('copy-link').addEventListener('click', () => {
      const address = stateAddress();
      stateLink.href = address;
      const copied = navigator.clipboard ? navigator.clipboard.writeText(address) : Promise.reject(new Error('no clipboard'));
      copied.then(() => { copyNote.textContent = '链接已复制'; },
        (error) => {
          copyNote.textContent = '无法写入剪贴板，请复制左边的链接';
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
    showStatus();
    invalidate();
    // Keyboard play and the state in words (tarvik-keys.js).
    page.keys = tarvikKeys.bind({ canvas, module, carryOut, stateRegion: document.getElementById('scene-state') });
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
    const width = module._tarvik_width();
    const height = module._tarvik_height();
    const scratch = document.createElement('canvas');
    scratch.width = width;
    scratch.height = height;
    const scratchContext = scratch.getContext('2d');
    const image = new ImageData(new Uint8ClampedArray(module.HEAPU8.buffer, module._tarvik_bench_rgba(),
      width * height * 4), width, height);
    result.repaintShownMs = medianPerCall(() => {
      module._tarvik_bench_draw_all();
      scratchContext.putImageData(image, 0, 0);
    }, batches, repaints);
    module.canvasText.cells.length = recorded; // the cells of the scene shown, as they were
    return result;
  };

  async function main() {
    const parameters = readParameters(location.search);
    const modulePromise = createTarvik({ showMessage });
    const tablePromise = fetchTable();
    if (parameters.help !== false)
      await showMessage(kHelpText, kCaption);
    // As on the desktop, the clock is read once the help box is closed.
    const seed = parameters.seed ?? (Math.floor(Date.now() / 1000) >>> 0);
    const [module, table] = await Promise.all([modulePromise, tablePromise]);
    page.module = module;
    putTable(module, table);
    module._tarvik_start(seed);
    start(module, parameters);
  }

  // Opened from a file, the browser fetches neither the program nor the table.
  page.ready = main().catch((error) => {
    console.error(`Tarvik: the page could not start (${error}).`);
    const hint = location.protocol === 'file:'
      ? '请通过网页服务器打开此页面，例如 make web-serve。' : '请重新载入此页面。';
    showMessage(`Tarvik 无法启动。\n\n${hint}`, kCaption);
  });
})();
