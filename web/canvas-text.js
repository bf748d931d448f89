// The scene's texts on a canvas: measured and filled offscreen, then cut to plain black pixels.
Module.canvasText = (() => {
  // The em height of the default font, which the scene uses only when a size is too small.
  const kDefaultPixelHeight = 12;
  // A canvas pixel whose glyph coverage reaches this alpha becomes black; the rest stay as they are.
  const kInkAlpha = 128;
  const kBlack = 0xFF000000;

  const canvas = document.createElement('canvas');
  const context = canvas.getContext('2d', { willReadFrequently: true });

  function cssFont(pixelHeight, face) {
    const size = pixelHeight > 0 ? pixelHeight : kDefaultPixelHeight;
    const family = face ? `${JSON.stringify(face)}, sans-serif` : 'sans-serif';
    return `${size}px ${family}`;
  }

  function stringOf(pointer, length) {
    return String.fromCharCode.apply(null, HEAPU16.subarray(pointer >> 1, (pointer >> 1) + length));
  }

  // The page's own cache of what the canvas said of each text at each size: its measures, and its
  // ink as the pixels of the cell that turn black. The scene draws the same few texts again and
  // again; the canvas would measure, fill and read each back every time for the same pixels.
  const kMaxCached = 512;
  const measures = new Map();
  const inks = new Map();
  function remember(cache, key, value) {
    if (cache.size >= kMaxCached)
      cache.clear();
    cache.set(key, value);
    return value;
  }

  function measure(pixelHeight, face, text) {
    const key = `${pixelHeight}\u0000${face}\u0000${text}`;
    const known = measures.get(key);
    if (known)
      return known;
    context.font = cssFont(pixelHeight, face);
    const metrics = context.measureText(text);
    const ascent = Math.round(metrics.fontBoundingBoxAscent);
    const descent = Math.round(metrics.fontBoundingBoxDescent);
    return remember(measures, key, { width: Math.round(metrics.width), height: ascent + descent, ascent });
  }

  // The cell's pixels (y * width + x) that the glyphs cover at least half.
  function inkOf(width, height, ascent, pixelHeight, face, text) {
    const key = `${width}x${height}+${ascent}\u0000${pixelHeight}\u0000${face}\u0000${text}`;
    const known = inks.get(key);
    if (known)
      return known;
    if (canvas.width < width || canvas.height < height) {
      canvas.width = Math.max(canvas.width, width);
      canvas.height = Math.max(canvas.height, height);
    }
    context.clearRect(0, 0, canvas.width, canvas.height);
    context.font = cssFont(pixelHeight, face);
    context.fillStyle = '#000';
    context.textBaseline = 'alphabetic';
    context.fillText(text, 0, ascent);
    const coverage = context.getImageData(0, 0, width, height).data;
    const ink = [];
    for (let index = 0; index < width * height; ++index) {
      if (coverage[index * 4 + 3] >= kInkAlpha)
        ink.push(index);
    }
    return remember(inks, key, Int32Array.from(ink));
  }

  // Every cell drawn since the last clear, in image pixels; the page clears it on a full repaint.
  const cells = [];

  function draw(image, cell, ascent, pixelHeight, face, text) {
    cells.push({ x: cell.x, y: cell.y, width: cell.width, height: cell.height });
    if (cell.width <= 0 || cell.height <= 0)
      return;
    const ink = inkOf(cell.width, cell.height, ascent, pixelHeight, face, text);
    const pixels = HEAPU32.subarray(image.pixels >> 2, (image.pixels >> 2) + image.width * image.height);
    for (const index of ink) {
      const x = cell.x + (index % cell.width);
      const y = cell.y + Math.floor(index / cell.width);
      if (x >= 0 && x < image.width && y >= 0 && y < image.height)
        pixels[y * image.width + x] = kBlack;
    }
  }

  return { measure, draw, stringOf, cells };
})();
