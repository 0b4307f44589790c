// The ESLint rule `layers/direction`: a file of web/src imports its own folder's files and only
// the folders that scripts/web-layers.txt lets its folder import, and a page no other page.
// scripts/check-layers.sh reads the same table. A file's folder (and page) come from its path,
// so a new page or folder is checked without being named here.
import { readFileSync, statSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const root = fileURLToPath(new URL('..', import.meta.url));
const webSrc = path.join(root, 'web', 'src');

// folder → the folders it may import ("." is the files at the top of web/src).
function readTable() {
  const table = new Map();
  for (const line of readFileSync(path.join(root, 'scripts', 'web-layers.txt'), 'utf8').split('\n')) {
    const [folder, ...allowed] = line.replace(/#.*/, '').trim().split(/\s+/);
    if (folder) table.set(folder, new Set(allowed));
  }
  return table;
}
const table = readTable();

const isFolder = (rel) => {
  try {
    return statSync(path.join(webSrc, rel)).isDirectory();
  } catch {
    return false;
  }
};

// The folder of web/src a path (relative to it, with "/") lies in, and for a page's file its page.
function placeOf(rel) {
  const [first, second] = rel.split('/');
  const place = rel.includes('/') || isFolder(rel) ? first : '.';
  return { place, page: place === 'pages' ? (second ?? '') : '' };
}

const describe = (folder) => (folder === '.' ? 'the top files of web/src' : `${folder}/`);

const direction = {
  meta: {
    type: 'problem',
    docs: { description: 'Imports in web/src point down its folders, as scripts/web-layers.txt says.' },
    schema: [],
    messages: {
      noPlace: 'This file is in a folder that has no place in scripts/web-layers.txt.',
      otherPage: 'A page imports no other page: move the shared rule to api/ or ui/.',
      frame: 'A page gets what the frame hands it through its PageContext (ui/).',
      notAllowed: '{{from}} may import {{allowed}}, not {{to}}.',
    },
  },
  create(context) {
    const rel = path.relative(webSrc, context.filename).split(path.sep).join('/');
    if (rel === '' || rel === '..' || rel.startsWith('../') || path.isAbsolute(rel)) return {};
    const from = placeOf(rel);
    const allowed = table.get(from.place);
    if (!allowed || (from.place === 'pages' && !rel.slice('pages/'.length).includes('/'))) {
      return { Program: (node) => context.report({ node, messageId: 'noPlace' }) };
    }
    const check = (node) => {
      if (node?.type !== 'Literal' || typeof node.value !== 'string' || !node.value.startsWith('.')) return;
      const target = path.posix.normalize(path.posix.join(path.posix.dirname(rel), node.value));
      if (target === '..' || target.startsWith('../')) return; // not in web/src
      const to = placeOf(target);
      if (to.place === from.place) {
        if (from.place === 'pages' && to.page !== from.page) context.report({ node, messageId: 'otherPage' });
      } else if (!allowed.has(to.place)) {
        if (from.place === 'pages' && to.place === 'frame') context.report({ node, messageId: 'frame' });
        else {
          const list = [...allowed].map(describe).join(', ') || 'nothing of ours';
          context.report({ node, messageId: 'notAllowed', data: { from: describe(from.place), allowed: list, to: describe(to.place) } });
        }
      }
    };
    return {
      ImportDeclaration: (node) => check(node.source),
      ExportNamedDeclaration: (node) => check(node.source),
      ExportAllDeclaration: (node) => check(node.source),
      ImportExpression: (node) => check(node.source),
      TSImportType: (node) => check(node.argument?.type === 'TSLiteralType' ? node.argument.literal : node.argument),
      TSExternalModuleReference: (node) => check(node.expression),
    };
  },
};

export default { rules: { direction } };
