// Where the scene goes on the canvas. The scene is drawn at a whole scale s (s x s device pixels
// for each of its pixels) and the canvas is sized in CSS pixels so that each of its pixels is one
// device pixel: lines stay sharp and even at any devicePixelRatio, with no smoothing in between.
// Where the scene at a legible size is wider than the page (a phone, a narrow window), it is cut
// into strips shown one under the other like lines of text, each a little longer than its share,
// so that whatever lies at a cut (a label, "Stop", kovra's name) shows whole in one of them.

export const sceneLayout = (() => {
  const kSceneWidth = 1000;
  const kSceneHeight = 200;
  // Scene pixels shown both at the end of a strip and at the start of the next: more than the
  // widest text that moves (kovra's name) or sits at a cut (a ruler label, "Go").
  const kOverlap = 60;
  // Scene pixels between two strips.
  const kGap = 8;
  const kMaxStrips = 3;
  // The scene's smallest texts, the ruler's labels, are 15 pixels tall at scale 1; no text of
  // the page is to be less than 9 CSS pixels tall.
  const kSmallestTextRows = 15;
  const kMinTextCss = 9;
  const kMinCssPerPixel = kMinTextCss / kSmallestTextRows;
  // How much a strip more weighs against a size further from the design's (one CSS pixel for
  // each scene pixel), in log units: a second strip is worth a size 28% nearer.
  const kStripWeight = 0.25;

  function stripsOf(count) {
    const width = count === 1 ? kSceneWidth : Math.ceil((kSceneWidth + (count - 1) * kOverlap) / count);
    return Array.from({ length: count }, (_, index) => ({
      offset: count === 1 ? 0 : Math.round(index * (kSceneWidth - width) / (count - 1)),
      width,
    }));
  }

  function describe(strips, scale, cssPerPixel, exact) {
    const width = strips[0].width;
    const height = strips.length * kSceneHeight + (strips.length - 1) * kGap;
    return {
      strips, scale, cssPerPixel, exact,
      // The canvas: its backing store in device pixels, its size in CSS pixels.
      canvasWidth: width * scale, canvasHeight: height * scale,
      cssWidth: width * cssPerPixel, cssHeight: height * cssPerPixel,
      cost: Math.abs(Math.log(cssPerPixel)) + kStripWeight * (strips.length - 1),
    };
  }

  // The layout for `available` CSS pixels of width and `room` of height, at `ratio` device
  // pixels per CSS pixel, with scales 1..maxScale: of the exact layouts whose texts are legible,
  // those that fit the height first, then the nearest to the design's size with the fewest
  // strips. Only where no exact layout fits the width is the canvas scaled by the browser.
  function choose({ available, room, ratio, maxScale }) {
    let best = null;
    const better = (a, b) => {
      const aFits = a.cssHeight <= room;
      const bFits = b.cssHeight <= room;
      if (aFits !== bFits)
        return aFits;
      return aFits ? a.cost < b.cost : a.cssHeight < b.cssHeight;
    };
    for (let count = 1; count <= kMaxStrips; ++count) {
      const strips = stripsOf(count);
      for (let scale = 1; scale <= maxScale; ++scale) {
        const cssPerPixel = scale / ratio;
        if (cssPerPixel < kMinCssPerPixel || strips[0].width * cssPerPixel > available)
          continue;
        const candidate = describe(strips, scale, cssPerPixel, true);
        if (best === null || better(candidate, best))
          best = candidate;
      }
    }
    if (best !== null)
      return best;
    // Narrower than any exact layout: the fewest strips that keep the texts legible (or the most
    // there are), at the largest size that fits up to the design's, drawn at the next whole scale.
    for (let count = 1; ; ++count) {
      const strips = stripsOf(count);
      const cssPerPixel = Math.min(available / strips[0].width, 1);
      if (cssPerPixel >= kMinCssPerPixel || count === kMaxStrips) {
        const scale = Math.min(maxScale, Math.max(1, Math.ceil(cssPerPixel * ratio)));
        return describe(strips, scale, Math.max(cssPerPixel, 0.01), false);
      }
    }
  }

  // The scene point (fractional scene pixels) under a point of the canvas in its own pixels, or
  // null between strips or outside.
  function scenePoint(layout, canvasX, canvasY) {
    const pitch = (kSceneHeight + kGap) * layout.scale;
    const index = Math.floor(canvasY / pitch);
    const x = canvasX / layout.scale;
    const y = (canvasY - index * pitch) / layout.scale;
    if (index < 0 || index >= layout.strips.length || x < 0 || x >= layout.strips[index].width || y >= kSceneHeight)
      return null;
    return { x: layout.strips[index].offset + x, y };
  }

  // The canvas pixel (of its own) where the first strip that shows scene pixel (x, y) has it.
  function canvasPoint(layout, x, y) {
    const index = layout.strips.findIndex((strip) => x >= strip.offset && x < strip.offset + strip.width);
    if (index < 0 || y < 0 || y >= kSceneHeight)
      return null;
    const pitch = (kSceneHeight + kGap) * layout.scale;
    return { x: (x - layout.strips[index].offset) * layout.scale, y: index * pitch + y * layout.scale };
  }

  // Rows firstRow..lastRow of the scene's image (at the layout's scale) into every strip.
  function paintRows(context, image, layout, firstRow, lastRow) {
    const pitch = (kSceneHeight + kGap) * layout.scale;
    layout.strips.forEach((strip, index) => {
      context.putImageData(image, -strip.offset * layout.scale, index * pitch,
        strip.offset * layout.scale, firstRow, strip.width * layout.scale, lastRow - firstRow + 1);
    });
  }

  // The rows between strips, in the page's own background.
  function paintGaps(context, layout, colour) {
    const pitch = (kSceneHeight + kGap) * layout.scale;
    context.fillStyle = colour;
    for (let index = 1; index < layout.strips.length; ++index)
      context.fillRect(0, index * pitch - kGap * layout.scale, layout.canvasWidth, kGap * layout.scale);
  }

  return { choose, scenePoint, canvasPoint, paintRows, paintGaps, kSceneWidth, kSceneHeight, kMinTextCss };
})();
