// The shoot page's one way to give a keyword to pictures by hand or to take it away.
import { errorText } from '../../../api';
import type { PageContext } from '../../../ui';
import { setPictureKeyword, type KeywordState } from '../api';

export type ApplyKeyword = (name: string, imageIds: readonly number[], state?: KeywordState) => Promise<void>;

export const keywordToast = (name: string, n: number) => `„${name}“ für ${n} ${n === 1 ? 'Bild' : 'Bilder'}`;

export async function applyKeyword(
  ctx: Pick<PageContext, 'toast'>,
  reload: () => void,
  name: string,
  imageIds: readonly number[],
  state: KeywordState = 'manual',
): Promise<void> {
  const trimmed = name.trim();
  if (trimmed === '' || imageIds.length === 0) return;
  try {
    await setPictureKeyword(trimmed, imageIds, state);
  } catch (err) {
    ctx.toast(errorText(err), 'error');
    return;
  }
  if (state === 'manual') ctx.toast(keywordToast(trimmed, imageIds.length));
  reload();
}
