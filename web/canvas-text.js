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

  function measure(pixelHeight, face, text) {
    context.font = cssFont(pixelHeight, face);
    const metrics = context.measureText(text);
    const ascent = Math.round(metrics.fontBoundingBoxAscent);
    const descent = Math.round(metrics.fontBoundingBoxDescent);
    return { width: Math.round(metrics.width), height: ascent + descent, ascent };
  }

  // Every cell drawn since the last clear, in image pixels; the page clears it on a full repaint.
  const cells = [];

  function draw(image, cell, ascent, pixelHeight, face, text) {
    cells.push({ x: cell.x, y: cell.y, width: cell.width, height: cell.height });
    if (canvas.width < cell.width || canvas.height < cell.height) {
      canvas.width = Math.max(canvas.width, cell.width);
      canvas.height = Math.max(canvas.height, cell.height);
    }
    context.clearRect(0, 0, canvas.width, canvas.height);
    context.font = cssFont(pixelHeight, face);
    context.fillStyle = '#000';
    context.textBaseline = 'alphabetic';
    context.fillText(text, 0, ascent);
    const ink = context.getImageData(0, 0, cell.width, cell.height).data;

    const firstX = Math.max(cell.x, 0);
    const lastX = Math.min(cell.x + cell.width, image.width) - 1;
    const firstY = Math.max(cell.y, 0);
    const lastY = Math.min(cell.y + cell.height, image.height) - 1;
    const pixels = HEAPU32.subarray(image.pixels >> 2, (image.pixels >> 2) + image.width * image.height);
    for (let y = firstY; y <= lastY; ++y) {
      for (let x = firstX; x <= lastX; ++x) {
        const alpha = ink[((y - cell.y) * cell.width + (x - cell.x)) * 4 + 3];
        if (alpha >= kInkAlpha)
          pixels[y * image.width + x] = kBlack;
      }
    }
  }

  return { measure, draw, stringOf, cells };
})();
