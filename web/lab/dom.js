// Small helpers for building the lab's parts of the page.

// An element with attributes (on* names become listeners) and children (texts or elements).
export function element(tag, attributes = {}, ...children) {
  const node = document.createElement(tag);
  for (const [name, value] of Object.entries(attributes)) {
    if (value === undefined || value === null || value === false)
      continue;
    if (name.startsWith('on'))
      node.addEventListener(name.slice(2), value);
    else if (name === 'text')
      node.textContent = value;
    else
      node.setAttribute(name, value === true ? '' : String(value));
  }
  node.append(...children);
  return node;
}

// A labelled figure: "name value", the value in plain text (an <output> would be a live region,
// and figures change far more often than anyone can listen to them).
export function figure(name, id) {
  const output = element('span', { id, class: 'lab-value' });
  return { row: element('span', { class: 'lab-figure' }, element('span', { text: name }), ' ', output), output };
}

// A canvas whose drawing buffer follows its CSS size (as last measured) and the screen's density.
export function sharpCanvas(canvas, cssWidth, cssHeight) {
  const ratio = window.devicePixelRatio || 1;
  const width = Math.max(1, Math.round(cssWidth * ratio));
  const height = Math.max(1, Math.round(cssHeight * ratio));
  if (canvas.width !== width || canvas.height !== height) {
    canvas.width = width;
    canvas.height = height;
  }
  const context = canvas.getContext('2d');
  context.setTransform(ratio, 0, 0, ratio, 0, 0);
  return { context, width: cssWidth, height: cssHeight };
}

// A chart's canvas made sharp and cleared, in the style measured from its CSS (size, font, colour).
export function startChart(canvas, style) {
  const chart = sharpCanvas(canvas, style.width, style.height);
  const { context, width, height } = chart;
  context.clearRect(0, 0, width, height);
  context.font = style.font;
  context.fillStyle = style.color;
  context.strokeStyle = style.color;
  return chart;
}

// The left and bottom axes of a chart's plotting area, inside `margin`.
export function drawAxes(context, margin, width, height) {
  context.lineWidth = 1;
  context.beginPath();
  context.moveTo(margin.left, margin.top);
  context.lineTo(margin.left, height - margin.bottom);
  context.lineTo(width - margin.right, height - margin.bottom);
  context.stroke();
}

export function formatCount(value) {
  return Math.round(value).toLocaleString('en-US');
}
