import type { ShootImage } from '../../../api';
import type { PageContext } from '../../../frame';

export interface ImagePeoplePanelProps {
  ctx: PageContext;
  image: ShootImage;
  onChanged: () => void;
}

// The people of the picture shown in the loupe: for now only its place between the preview
// and the loupe bar.
export function ImagePeoplePanel({ ctx, image, onChanged }: ImagePeoplePanelProps) {
  void ctx;
  void onChanged;
  return <div className="people-panel" data-image={image.id} />;
}
