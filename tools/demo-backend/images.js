// Generated pictures: thumbnails, previews, face crops and person pictures as small SVGs.

const hue = (n) => (Number(n) * 47) % 360;

const escapeXml = (text) =>
  String(text).replace(/[<>&"']/g, (c) => ({ '<': '&lt;', '>': '&gt;', '&': '&amp;', '"': '&quot;', "'": '&apos;' })[c]);

export function pictureSvg(id, label, width, height) {
  const h = hue(id);
  return `<svg xmlns="http://www.w3.org/2000/svg" width="${width}" height="${height}" viewBox="0 0 300 200">
<defs><linearGradient id="g" x1="0" y1="0" x2="0" y2="1">
<stop offset="0" stop-color="hsl(${h},45%,42%)"/><stop offset="1" stop-color="hsl(${(h + 40) % 360},40%,18%)"/></linearGradient></defs>
<rect width="300" height="200" fill="url(#g)"/>
<rect y="150" width="300" height="50" fill="hsl(120,35%,24%)"/>
<circle cx="110" cy="78" r="18" fill="#e8c9a8"/><rect x="94" y="98" width="32" height="56" rx="12" fill="hsl(${(h + 180) % 360},60%,50%)"/>
<circle cx="190" cy="84" r="16" fill="#d7b190"/><rect x="176" y="102" width="28" height="52" rx="11" fill="hsl(${(h + 200) % 360},60%,45%)"/>
<text x="10" y="190" font-family="sans-serif" font-size="12" fill="#ffffffcc">${escapeXml(label)}</text>
</svg>`;
}

export function faceSvg(id, label = '') {
  const h = hue(id);
  return `<svg xmlns="http://www.w3.org/2000/svg" width="160" height="160" viewBox="0 0 100 100">
<rect width="100" height="100" fill="hsl(${h},30%,30%)"/>
<circle cx="50" cy="42" r="22" fill="hsl(${(h + 20) % 360},35%,72%)"/>
<rect x="22" y="68" width="56" height="40" rx="20" fill="hsl(${(h + 180) % 360},55%,45%)"/>
${label ? `<text x="50" y="95" text-anchor="middle" font-family="sans-serif" font-weight="bold" font-size="14" fill="#fff">${escapeXml(label)}</text>` : ''}
</svg>`;
}
